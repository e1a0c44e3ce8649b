#include "engine/input/GamepadAxis.h"

#include <array>

#include "engine/input/detail/ControlNames.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadAxis::Count)> kNames = {
    "left x", "left y", "right x", "right y", "left trigger", "right trigger",
};
static_assert(kNames.back() == "right trigger", "every GamepadAxis has its name, in order");

}  // namespace

std::string_view GamepadAxisName(GamepadAxis axis) {
    const auto index = static_cast<std::size_t>(axis);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    const auto index = detail::IndexOfName(kNames, name);
    if (!index)
        return std::nullopt;
    return static_cast<GamepadAxis>(*index);
}

}  // namespace eng
