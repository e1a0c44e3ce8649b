/*
 * Keeps the device choice in one process-wide flag and forwards the other calls to the audio
 * system of whichever world is current at the time of the call.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

bool g_openDevice = false;

}  // namespace

void Audio::Configure(bool openDevice) {
    g_openDevice = openDevice;
}

bool Audio::opensDevice() {
    return g_openDevice;
}

bool Audio::hasDevice() {
    return World::Current().Service<detail::AudioSystem>().hasDevice();
}

float Audio::Volume(VolumeGroup group) {
    return World::Current().Service<detail::AudioSystem>().Volume(group);
}

void Audio::SetVolume(VolumeGroup group, float volume) {
    World::Current().Service<detail::AudioSystem>().SetVolume(group, volume);
}

}  // namespace eng
