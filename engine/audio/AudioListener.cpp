/*
 * Registers the listener with the audio system of its own object's world while enabled, keeping
 * the pointer so that disabling leaves the same system it joined.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"

namespace eng {

const EngineType<AudioListener, Behaviour> kAudioListenerType("AudioListener");

void AudioListener::OnEnable() {
    system_ = &gameObject().world().Service<detail::AudioSystem>();
    system_->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (system_)
        system_->RemoveListener(*this);
    system_ = nullptr;
}

}  // namespace eng
