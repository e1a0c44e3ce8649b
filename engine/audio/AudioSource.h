#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VolumeGroup.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/reflect/AssetRef.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace detail {
class AudioSystem;
class SourcePlayback;
struct ListenerPose;
struct VoiceMix;
}  // namespace detail

/// Plays clips from its object: a main clip (restartable, optionally looping) and any number of
/// overlapping one-shots. A 2D sound (spatialBlend 0) is heard at full volume straight ahead; a
/// 3D one (1) comes from the object and fades with distance from the listener: full within
/// minDistance, minDistance / distance beyond it, no further fall beyond maxDistance.
///
/// Playback advances in the world's unscaled frame time from the frame after it starts, with or
/// without an output device alike: a clip that does not loop ends once length / pitch seconds
/// have passed. Switching the source or its object off stops everything it plays.
class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    /// The main clip. Setting one stops the main clip playing.
    const std::shared_ptr<AudioClip>& clip() const { return clip_.asset; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0 to 1; values outside are clamped and logged once.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed (and so pitch), kMinPitch to kMaxPitch; values outside are clamped and
    /// logged once.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    /// Also applies to the main clip playing now.
    void SetLoop(bool loop);
    /// Plays the main clip whenever the source becomes enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    /// 0 (2D) to 1 (3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    /// minDistance > 0 and maxDistance >= minDistance; bad values are corrected and logged once.
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);
    VolumeGroup group() const { return group_; }
    void SetGroup(VolumeGroup group) { group_ = group; }

    /// Starts the main clip from its beginning (again, if it was playing). Without a clip, or on
    /// a source that is not active and enabled, nothing plays and that is logged once.
    void Play();
    /// Plays `clip` once over whatever is playing, at `volumeScale` times the source's volume; it
    /// does not loop. A null clip or an inactive source is logged once and ignored.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Ends the main clip and every one-shot.
    void Stop();
    /// Whether the main clip or a one-shot is playing.
    bool isPlaying() const;
    /// Seconds into the main clip; 0 when it is not playing.
    float time() const;

    static void Reflect(TypeBuilder<AudioSource>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Resolves the clip named in the file and corrects out-of-range settings.
    void OnValidate() override;

private:
    friend class detail::AudioSystem;

    enum Report : std::uint8_t {
        kVolume = 1,
        kPitch = 2,
        kBlend = 4,
        kDistance = 8,
        kNoClip = 16,
        kInactive = 32,
    };
    /// Logs the message the first time this source reports `kind`.
    void ReportOnce(Report kind, const std::string& message);
    bool CanPlay();
    void Advance(double seconds, std::int64_t frame);
    void CollectMixes(const detail::ListenerPose& listener, std::vector<detail::VoiceMix>& out) const;

    AssetRef<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    VolumeGroup group_ = VolumeGroup::Effects;
    std::uint8_t reported_ = 0;
    std::unique_ptr<detail::SourcePlayback> playback_;
    detail::AudioSystem* system_ = nullptr;  // set while enabled
};

}  // namespace eng
