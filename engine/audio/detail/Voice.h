#pragma once

#include <cstdint>
#include <memory>

namespace eng {
class AudioClip;
}

namespace eng::detail {

/// One sound a source is playing: its main clip or a one-shot.
struct Voice {
    std::uint64_t id = 0;  // unique per start in its world, so a restart is a different voice
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    bool loop = false;
    bool oneShot = false;
    std::int64_t startFrame = 0;  // clip time counts from the frame after this one
};

}  // namespace eng::detail
