#pragma once

#include <cstdint>

namespace eng {

/// What a dynamic body's transform shows between fixed steps.
enum class RigidbodyInterpolation : std::uint8_t {
    None,         // the pose of the last step
    Interpolate,  // between the last two steps' poses, by how far the frame is past the last step
};

}  // namespace eng
