#include "engine/input/Input.h"

#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

const Gamepad* PadAt(int pad) {
    const auto& pads = Input::System().gamepads();
    return pad >= 0 && pad < static_cast<int>(pads.size()) ? &pads[static_cast<std::size_t>(pad)] : nullptr;
}

}  // namespace

InputSystem& Input::System() {
    return World::Current().Service<InputSystem>();
}

bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
bool Input::anyKey() {
    return System().anyKey();
}

bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return System().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return System().mouseScrollDelta();
}

float Input::GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return System().GetAxisRaw(name);
}
bool Input::GetButton(std::string_view name) {
    return System().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return System().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return System().GetButtonUp(name);
}

int Input::gamepadCount() {
    return static_cast<int>(System().gamepads().size());
}
bool Input::GetGamepadButton(int pad, GamepadButton button) {
    const Gamepad* found = PadAt(pad);
    return found && found->GetButton(button);
}
bool Input::GetGamepadButtonDown(int pad, GamepadButton button) {
    const Gamepad* found = PadAt(pad);
    return found && found->GetButtonDown(button);
}
bool Input::GetGamepadButtonUp(int pad, GamepadButton button) {
    const Gamepad* found = PadAt(pad);
    return found && found->GetButtonUp(button);
}
float Input::GetGamepadAxis(int pad, GamepadAxis axis) {
    const Gamepad* found = PadAt(pad);
    return found ? found->GetAxis(axis) : 0.0f;
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    return System().pointerEvents();
}
int Input::touchCount() {
    return System().touchCount();
}

bool Input::touchSupported() {
    return System().touchSupported();
}

void Input::SetCursorLocked(bool locked) {
    System().SetCursorLocked(locked);
}
bool Input::cursorLocked() {
    return System().cursorLocked();
}

}  // namespace eng
