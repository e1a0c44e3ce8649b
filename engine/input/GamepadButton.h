#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

/// A button of a standard gamepad, named by its place: South is the bottom face button (A on the
/// common layout), East the right one, West the left one, North the top one.
enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

/// The button's name in input configuration files: "south", "left shoulder", "dpad up", ...
std::string_view GamepadButtonName(GamepadButton button);
/// The button of a configuration name (case-insensitive); nullopt for an unknown name.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace eng
