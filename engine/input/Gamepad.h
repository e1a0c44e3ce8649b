#pragma once

#include <array>
#include <cstdint>

#include "engine/input/ButtonStates.h"
#include "engine/input/GamepadAxis.h"
#include "engine/input/GamepadButton.h"

namespace eng {

/// The state of one connected gamepad: its buttons' edges and its axes' latest values.
class Gamepad {
public:
    /// `id` is the device's id, as its events carry it.
    explicit Gamepad(std::int64_t id);

    std::int64_t id() const { return id_; }

    bool GetButton(GamepadButton button) const { return buttons_.Held(Index(button)); }
    bool GetButtonDown(GamepadButton button) const { return buttons_.WentDown(Index(button)); }
    bool GetButtonUp(GamepadButton button) const { return buttons_.WentUp(Index(button)); }
    /// Sticks in [-1, 1] with Y up, triggers in [0, 1]; no dead zone applied.
    float GetAxis(GamepadAxis axis) const;

    void BeginFrame() { buttons_.BeginFrame(); }
    void Press(GamepadButton button) { buttons_.Press(Index(button)); }
    void Release(GamepadButton button) { buttons_.Release(Index(button)); }
    /// Values outside the axis's range are clamped into it.
    void SetAxis(GamepadAxis axis, float value);

private:
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }

    std::int64_t id_;
    ButtonStates buttons_;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
};

}  // namespace eng
