#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

/// An analog control of a standard gamepad. Sticks read [-1, 1] with X positive right and Y
/// positive up; triggers read [0, 1], 0 released.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// The axis's name in input configuration files: "left x", "right y", "left trigger", ...
std::string_view GamepadAxisName(GamepadAxis axis);
/// The axis of a configuration name (case-insensitive); nullopt for an unknown name.
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace eng
