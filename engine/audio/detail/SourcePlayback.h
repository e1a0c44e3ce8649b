#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/detail/Voice.h"

namespace eng::detail {

/// What a source is playing and how far each sound has got, advanced in frame time. It is the
/// whole truth about playback, with or without a device: the device only mirrors it.
class SourcePlayback {
public:
    /// Restarts the main clip from its beginning (a new voice); one-shots go on.
    void Play(std::shared_ptr<AudioClip> clip, bool loop, std::uint64_t id, std::int64_t frame);
    /// Adds a one-shot; past kMaxOneShots the oldest one-shot ends to make room.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, std::uint64_t id,
                     std::int64_t frame);
    /// Ends the main clip and every one-shot.
    void Stop() { voices_.clear(); }
    /// Ends the main clip only.
    void StopMain();
    /// Whether the main clip, if playing, wraps at its end.
    void SetLoop(bool loop);

    /// Moves every voice started before `frame` on by `seconds * pitch` of clip time; a voice that
    /// passes its clip's end wraps when looping and ends otherwise.
    void Advance(double seconds, float pitch, std::int64_t frame);

    bool isPlaying() const { return !voices_.empty(); }
    /// Seconds into the main clip, 0 when it is not playing.
    float time() const;
    const std::vector<Voice>& voices() const { return voices_; }

    static constexpr std::size_t kMaxOneShots = 16;

private:
    std::vector<Voice> voices_;
};

}  // namespace eng::detail
