/*
 * Runs a world's sound once per frame and keeps its group volumes. Mix first advances the playback
 * of each registered source, then, given a device, gathers their voices and hands them over with
 * the listener's pose. Sources and listeners are held as plain pointers, so they must be removed
 * before they are destroyed; the destructor clears their pointers back to the system.
 */
#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"

namespace eng::detail {

AudioSystem::AudioSystem(World& world)
    : world_(world), systemId_(world.AddSystem(FramePhase::Render, [this] { Mix(); })) {
    if (!Audio::opensDevice())
        return;
    std::string error;
    device_ = AudioDevice::Open(error);
    if (!device_)
        Log::Warning("audio: " + error + "; sound stays silent");
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(systemId_);
    // Sources and listeners outlive the world's services; they must not reach back here.
    for (AudioSource* source : sources_) source->system_ = nullptr;
    for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

void AudioSystem::AddSource(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Checked before the new listener is added, so a lone listener raises no warning.
    if (!listeners_.empty() && !reportedTwoListeners_) {
        Log::Warning("audio: more than one audio listener is enabled; the newest one is heard through");
        reportedTwoListeners_ = true;
    }
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

std::int64_t AudioSystem::frame() const {
    return world_.clock().frameCount();
}

void AudioSystem::SetVolume(VolumeGroup group, float volume) {
    // std::clamp would let NaN through, because comparisons with it are false, and it would then
    // spread into the gains.
    if (std::isnan(volume)) {
        Log::Error("audio: a group volume must be a number; the volume is unchanged");
        return;
    }
    // The enumerator's value is the index, so a new group also needs a larger array.
    volumes_[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

// With Master at 0.5 and Music at 0.4, Music gives 0.2, while Master gives 0.5 and is not squared.
float AudioSystem::GroupGain(VolumeGroup group) const {
    const float master = Volume(VolumeGroup::Master);
    return group == VolumeGroup::Master ? master : master * Volume(group);
}

ListenerPose AudioSystem::listenerPose() const {
    if (listeners_.empty())
        return {};
    // The last entry is the newest; when it is removed, the one added before it takes over.
    const Transform& t = listeners_.back()->transform();
    return {t.position(), t.rotation()};
}

void AudioSystem::Mix() {
    const double seconds = world_.clock().unscaledDeltaTime();
    // Comes before the device check so that clips progress and end even when there is no output.
    for (AudioSource* source : sources_) source->Advance(seconds, frame());
    if (!device_)
        return;
    const ListenerPose pose = listenerPose();
    mixes_.clear();
    for (const AudioSource* source : sources_) source->CollectMixes(pose, mixes_);
    device_->SetListener(pose);
    device_->Mirror(mixes_);
}

}  // namespace eng::detail
