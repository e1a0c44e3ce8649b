#include "engine/input/Gamepad.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace eng {

Gamepad::Gamepad(std::int64_t id) : id_(id), buttons_(static_cast<std::size_t>(GamepadButton::Count)) {}

float Gamepad::GetAxis(GamepadAxis axis) const {
    const auto index = static_cast<std::size_t>(axis);
    return index < axes_.size() ? axes_[index] : 0.0f;
}

void Gamepad::SetAxis(GamepadAxis axis, float value) {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= axes_.size())
        return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    axes_[index] = Mathf::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

}  // namespace eng
