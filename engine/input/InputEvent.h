#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/input/GamepadAxis.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace eng {

/// One thing an input device did, in our own terms: what the SDL backend makes of SDL's events and
/// what a scripted source plays back. Positions are screen pixels with the origin at the bottom
/// left, Y up. Sources post events to the world's InputSystem, which applies them in order at the
/// next Input phase.
struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        MouseButtonDown,
        MouseButtonUp,
        MouseMove,
        MouseWheel,
        GamepadAdded,
        GamepadRemoved,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMoved,
        FingerDown,
        FingerMove,
        FingerUp,
        FocusLost,
    };

    // A default event names no key, so posting it does nothing.
    Kind kind = Kind::KeyDown;
    /// KeyDown / KeyUp.
    KeyCode key = KeyCode::None;
    /// The gamepad (its device id) or the finger (its touch id) the event is about.
    std::int64_t device = 0;
    /// MouseButton*: the button (0 left, 1 right, 2 middle, 3-4 side).
    int button = 0;
    GamepadButton gamepadButton = GamepadButton::South;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    /// GamepadAxisMoved: sticks in [-1, 1] (Y up), triggers in [0, 1].
    float value = 0;
    /// Where the mouse or finger is; unused by a relative MouseMove.
    Vector2 position{};
    /// MouseMove: the movement in pixels (Y up); MouseWheel: the scroll (Y away from the user).
    Vector2 delta{};
    /// MouseMove: the position is the previous one plus `delta` (scripted moves, a locked pointer).
    bool relative = false;

    static InputEvent KeyDown(KeyCode key) { return {.kind = Kind::KeyDown, .key = key}; }
    static InputEvent KeyUp(KeyCode key) { return {.kind = Kind::KeyUp, .key = key}; }
    static InputEvent MouseButtonDown(int button, Vector2 position) {
        return {.kind = Kind::MouseButtonDown, .button = button, .position = position};
    }
    static InputEvent MouseButtonUp(int button, Vector2 position) {
        return {.kind = Kind::MouseButtonUp, .button = button, .position = position};
    }
    static InputEvent MouseMove(Vector2 position, Vector2 delta) {
        return {.kind = Kind::MouseMove, .position = position, .delta = delta};
    }
    static InputEvent MouseMoveBy(Vector2 delta) {
        return {.kind = Kind::MouseMove, .delta = delta, .relative = true};
    }
    static InputEvent MouseWheel(Vector2 scroll) { return {.kind = Kind::MouseWheel, .delta = scroll}; }
    static InputEvent GamepadAdded(std::int64_t pad) { return {.kind = Kind::GamepadAdded, .device = pad}; }
    static InputEvent GamepadRemoved(std::int64_t pad) {
        return {.kind = Kind::GamepadRemoved, .device = pad};
    }
    static InputEvent GamepadButtonDown(std::int64_t pad, GamepadButton b) {
        return {.kind = Kind::GamepadButtonDown, .device = pad, .gamepadButton = b};
    }
    static InputEvent GamepadButtonUp(std::int64_t pad, GamepadButton b) {
        return {.kind = Kind::GamepadButtonUp, .device = pad, .gamepadButton = b};
    }
    static InputEvent GamepadAxisMoved(std::int64_t pad, GamepadAxis axis, float value) {
        return {.kind = Kind::GamepadAxisMoved, .device = pad, .gamepadAxis = axis, .value = value};
    }
    static InputEvent FingerDown(std::int64_t finger, Vector2 position) {
        return {.kind = Kind::FingerDown, .device = finger, .position = position};
    }
    static InputEvent FingerMove(std::int64_t finger, Vector2 position) {
        return {.kind = Kind::FingerMove, .device = finger, .position = position};
    }
    static InputEvent FingerUp(std::int64_t finger, Vector2 position) {
        return {.kind = Kind::FingerUp, .device = finger, .position = position};
    }
    static InputEvent FocusLost() { return {.kind = Kind::FocusLost}; }
};

}  // namespace eng
