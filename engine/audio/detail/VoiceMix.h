#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/Vector3.h"

namespace eng {
class AudioClip;
}

namespace eng::detail {

/// One voice as the device should play it this frame.
struct VoiceMix {
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip, used when the voice starts
    bool loop = false;
    float gain = 1;   // every volume and the distance attenuation applied
    float pitch = 1;  // > 0
    Vector3 at;       // world point in the direction the sound comes from
};

}  // namespace eng::detail
