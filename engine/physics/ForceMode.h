#pragma once

#include <cstdint>

namespace eng {

/// How Rigidbody::AddForce and AddTorque read their argument.
enum class ForceMode : std::uint8_t {
    Force,           // newtons (N·m for torque), applied over the next step; mass matters
    Acceleration,    // m/s² (rad/s²), over the next step; mass ignored
    Impulse,         // N·s (N·m·s), at once; mass matters
    VelocityChange,  // m/s (rad/s), at once; mass ignored
};

}  // namespace eng
