/*
 * Checks and stores a source's sound settings and hands the playing itself to SourcePlayback.
 * Starting a sound needs the audio system, which is held from OnEnable to OnDisable; outside that
 * span Play and PlayOneShot only warn. Advance moves the voices on, and CollectMixes turns each
 * into a mix entry. Volume, pitch, distances and position are read at those moments, so changes
 * also reach voices already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/ClipLibrary.h"
#include "engine/audio/detail/SourcePlayback.h"
#include "engine/audio/detail/SpatialMix.h"
#include "engine/audio/detail/VoiceMix.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

AudioSource::AudioSource() : playback_(std::make_unique<detail::SourcePlayback>()) {}

// Defined here, where SourcePlayback is a complete type, as unique_ptr needs for deleting it.
AudioSource::~AudioSource() = default;

const EngineType<AudioSource, Behaviour> kAudioSourceType("AudioSource");

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    // The enum of the group field, named for scene files.
    RegisterEnum<VolumeGroup>(
        "VolumeGroup",
        {{"Master", VolumeGroup::Master}, {"Music", VolumeGroup::Music}, {"Effects", VolumeGroup::Effects}});
    type.Field<&AudioSource::clip_>("clip")
        .Field<&AudioSource::volume_>("volume")
        .Field<&AudioSource::pitch_>("pitch")
        .Field<&AudioSource::loop_>("loop")
        .Field<&AudioSource::playOnAwake_>("playOnAwake")
        .Field<&AudioSource::spatialBlend_>("spatialBlend")
        .Field<&AudioSource::minDistance_>("minDistance")
        .Field<&AudioSource::maxDistance_>("maxDistance")
        .Field<&AudioSource::group_>("group")
        .Op<&AudioSource::Play>("Play")
        .Op<&AudioSource::Stop>("Stop");
}

// Each kind has a bit in reported_, so a bad value set on every frame warns once. Later messages
// of that kind are dropped even when their text differs: Play and PlayOneShot share kNoClip.
void AudioSource::ReportOnce(Report kind, const std::string& message) {
    if (reported_ & kind)
        return;
    reported_ |= kind;
    Log::Warning("audio source on \"" + gameObject().name() + "\": " + message);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_.asset = std::move(clip);
    // The path follows the asset's name so that OnValidate finds the two in agreement and does not
    // load the clip again.
    clip_.path = clip_.asset ? clip_.asset->name() : std::string();
    // Setting the same clip again stops it too.
    playback_->StopMain();
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume) || volume < 0 || volume > 1)
        ReportOnce(kVolume, "volume " + Text(volume) + " is outside 0 to 1; clamped");
    // NaN keeps the old volume; std::clamp would let it through, since every comparison with NaN
    // is false.
    volume_ = std::isnan(volume) ? volume_ : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch) || pitch < kMinPitch || pitch > kMaxPitch) {
        ReportOnce(kPitch, "pitch " + Text(pitch) + " is outside " + Text(kMinPitch) + " to " +
                               Text(kMaxPitch) + "; clamped");
    }
    pitch_ = std::isnan(pitch) ? pitch_ : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // Play passes loop_ on only when it starts a clip, so a later change has to be forwarded.
    playback_->SetLoop(loop);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (std::isnan(blend) || blend < 0 || blend > 1)
        ReportOnce(kBlend, "spatial blend " + Text(blend) + " is outside 0 to 1; clamped");
    spatialBlend_ = std::isnan(blend) ? spatialBlend_ : std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    const bool minOk = std::isfinite(minDistance) && minDistance > 0;
    // The maximum is measured against the minimum that will be in force. With a stored minimum of
    // 5, a call with -1 and 3 rejects both values.
    const bool maxOk = std::isfinite(maxDistance) && maxDistance >= (minOk ? minDistance : minDistance_);
    if (!minOk || !maxOk) {
        ReportOnce(kDistance, "distances " + Text(minDistance) + " to " + Text(maxDistance) +
                                  " need 0 < min <= max; kept what was valid");
    }
    if (minOk)
        minDistance_ = minDistance;
    // Runs after the minimum is stored, so a kept maximum is raised to it if need be: from 1 to
    // 50, a call with 60 and NaN gives 60 to 60.
    maxDistance_ = maxOk ? maxDistance : std::max(maxDistance_, minDistance_);
}

bool AudioSource::CanPlay() {
    if (!system_) {
        ReportOnce(kInactive, "cannot play while the source or its object is switched off");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay())
        return;
    if (!clip_.asset) {
        ReportOnce(kNoClip, "Play was called with no clip set");
        return;
    }
    // The voice id and frame come through system_, so CanPlay has to be asked first.
    playback_->Play(clip_.asset, loop_, system_->NewVoiceId(), system_->frame());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay())
        return;
    if (!clip) {
        ReportOnce(kNoClip, "PlayOneShot was called with no clip");
        return;
    }
    // A NaN scale plays at full volume. The scale is fixed for this voice and multiplied into the
    // source's gain when mixing.
    const float scale = std::isnan(volumeScale) ? 1.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    playback_->PlayOneShot(std::move(clip), scale, system_->NewVoiceId(), system_->frame());
}

void AudioSource::Stop() {
    playback_->Stop();
}

bool AudioSource::isPlaying() const {
    return playback_->isPlaying();
}

float AudioSource::time() const {
    return playback_->time();
}

void AudioSource::OnEnable() {
    // Must be set before Play below, which refuses to start without a system.
    system_ = &gameObject().world().Service<detail::AudioSystem>();
    system_->AddSource(*this);
    if (playOnAwake_ && clip_.asset)
        Play();
}

void AudioSource::OnDisable() {
    // Playback ends here, so enabling the source again is silent unless playOnAwake_ starts its
    // clip.
    playback_->Stop();
    if (system_)
        system_->RemoveSource(*this);
    system_ = nullptr;
}

// Reflected fields are bound directly to the members, past the setters, so their ranges are
// applied here: a stored volume of 1.5 becomes 1.
void AudioSource::OnValidate() {
    SetVolume(volume_);
    SetPitch(pitch_);
    SetSpatialBlend(spatialBlend_);
    SetDistances(minDistance_, maxDistance_);
    // Looks the clip up only when the path names something other than the asset already held; an
    // empty path leaves the asset alone.
    if (!clip_.path.empty() && (!clip_.asset || clip_.asset->name() != clip_.path))
        clip_.asset = gameObject().world().Service<detail::ClipLibrary>().Get(clip_.path);
}

void AudioSource::Advance(double seconds, std::int64_t frame) {
    playback_->Advance(seconds, pitch_, frame);
}

void AudioSource::CollectMixes(const detail::ListenerPose& listener,
                               std::vector<detail::VoiceMix>& out) const {
    const Vector3 position = transform().position();
    // Shared by all the source's voices; it reads system_, so the source must be enabled. Volume
    // 0.5, group gain 0.8 and spatial gain 0.5 give 0.2, and a one-shot at scale 0.5 then gets
    // 0.1.
    const float gain =
        volume_ * system_->GroupGain(group_) *
        detail::SpatialMix::Gain(listener, position, spatialBlend_, minDistance_, maxDistance_);
    // Distance already counts in the gain, so voices are placed by an offset from the listener,
    // not at the source's own position.
    const Vector3 at = listener.position + detail::SpatialMix::Direction(listener, position, spatialBlend_);
    for (const detail::Voice& voice : playback_->voices())
        out.push_back(
            {voice.id, voice.clip, voice.position, voice.loop, gain * voice.volumeScale, pitch_, at});
}

}  // namespace eng
