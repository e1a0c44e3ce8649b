#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/GamepadAxis.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"

namespace eng {

class InputSystem;

/// The current world's input (its InputSystem), as game code reads it. Everything describes the
/// events that arrived before this frame's Input phase: "down" and "up" hold for exactly that one
/// frame, "held" is the state after them. Main thread only.
class Input {
public:
    /// Whether the key (or mouse button, KeyCode::Mouse0...) is held after this frame's events.
    static bool GetKey(KeyCode key);
    /// Whether it went down / up this frame; a press and release between two frames makes both true.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Whether any key or mouse button is held or went down this frame.
    static bool anyKey();

    /// Mouse buttons: 0 left, 1 right, 2 middle, 3-4 side; another number is logged once and reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The mouse in screen pixels, origin at the bottom left of the window, Y up.
    static Vector2 mousePosition();
    /// The wheel's scroll this frame; Y positive away from the user.
    static Vector2 mouseScrollDelta();

    /// A named axis of the input configuration ("Horizontal", "Vertical", "Mouse X", "Mouse Y", ...):
    /// smoothed, or raw (keys read -1, 0 or 1). Unknown names are logged once and read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    /// A named button ("Fire1", "Jump", ...); unknown names are logged once and read false.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    /// Connected gamepads, numbered 0.. in the order they were connected (an unplugged pad's
    /// successors move down). A number out of range reads as released and centred.
    static int gamepadCount();
    static bool GetGamepadButton(int pad, GamepadButton button);
    static bool GetGamepadButtonDown(int pad, GamepadButton button);
    static bool GetGamepadButtonUp(int pad, GamepadButton button);
    /// Sticks in [-1, 1] (Y up), triggers in [0, 1], without a dead zone.
    static float GetGamepadAxis(int pad, GamepadAxis axis);

    /// This frame's pointer events (mouse and fingers), for the interface layer.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Fingers on the screen now.
    static int touchCount();
    /// Whether the game is played on a touch screen (see InputSystem::touchSupported).
    static bool touchSupported();

    /// Asks the platform to lock the pointer to the window and hide the cursor, or to free it.
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();

    /// The current world's input service.
    static InputSystem& System();
};

}  // namespace eng
