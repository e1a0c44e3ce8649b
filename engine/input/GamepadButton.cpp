#include "engine/input/GamepadButton.h"

#include <array>

#include "engine/input/detail/ControlNames.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kNames = {
    "south",          "east",    "west",       "north",       "back",
    "guide",          "start",   "left stick", "right stick", "left shoulder",
    "right shoulder", "dpad up", "dpad down",  "dpad left",   "dpad right",
};
static_assert(kNames.back() == "dpad right", "every GamepadButton has its name, in order");

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    const auto index = detail::IndexOfName(kNames, name);
    if (!index)
        return std::nullopt;
    return static_cast<GamepadButton>(*index);
}

}  // namespace eng
