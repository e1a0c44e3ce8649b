#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng {

/// Keyframed local rotations and positions of named bones, plus the events along the clip.
/// Immutable once loaded; shared by every animator that plays it.
class AnimationClip {
public:
    struct RotationKey {
        float time;
        Quaternion value;
        // The arc to the next key, worked out once by the clip so that sampling needs no inverse
        // trigonometry: the next key on this key's hemisphere, the angle between them and 1/sin.
        Quaternion next = Quaternion::identity;
        float angle = 0;
        float inverseSine = 0;
    };
    struct PositionKey {
        float time;
        Vector3 value;
    };
    /// One bone's keys, each list sorted by time. A list may be empty (the bone keeps its rest
    /// value for that channel).
    struct Track {
        std::string bone;
        std::vector<RotationKey> rotations;
        std::vector<PositionKey> positions;
    };

    AnimationClip() = default;
    /// `length` in seconds (> 0); keys sorted by time; events sorted by time, each within [0, length].
    AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks,
                  std::vector<AnimationEvent> events);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// The clip time (seconds) at a normalised time that may run past 1: wrapped when the clip
    /// loops, held at the end when it does not.
    float ClipTime(float normalizedTime) const;

    /// The track's rotation at `time`, slerped between the keys around it; `fallback` without keys.
    static Quaternion SampleRotation(const Track& track, float time, Quaternion fallback);
    /// The track's position at `time`, interpolated linearly; `fallback` without keys.
    static Vector3 SamplePosition(const Track& track, float time, Vector3 fallback);

private:
    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<Track> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace eng
