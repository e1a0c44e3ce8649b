#include "game/player/DesktopInput.h"

#include <string>
#include <utility>

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "engine/input/Input.h"
#include "game/framework/events/Events.h"
#include "game/play/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Input;
using eng::KeyCode;
using Zorvik::Events;

namespace {

// Any connected pad counts.
template <class Test>
bool AnyPad(Test test) {
    for (int pad = 0; pad < Input::gamepadCount(); ++pad) {
        if (test(pad))
            return true;
    }
    return false;
}

bool Held(KeyCode key, GamepadButton button) {
    return Input::GetKey(key) || AnyPad([button](int pad) { return Input::GetGamepadButton(pad, button); });
}

bool Down(KeyCode key, GamepadButton button) {
    return Input::GetKeyDown(key) ||
           AnyPad([button](int pad) { return Input::GetGamepadButtonDown(pad, button); });
}

bool Up(KeyCode key, GamepadButton button) {
    return Input::GetKeyUp(key) ||
           AnyPad([button](int pad) { return Input::GetGamepadButtonUp(pad, button); });
}

bool TriggerIn(GamepadAxis trigger) {
    return AnyPad(
        [trigger](int pad) { return Input::GetGamepadAxis(pad, trigger) >= DesktopInput::kTriggerPressed; });
}

template <class E, class NameOf>
std::vector<std::pair<std::string, E>> EnumNames(E count, NameOf nameOf, int first) {
    std::vector<std::pair<std::string, E>> names;
    for (int i = first; i < static_cast<int>(count); ++i) {
        const auto value = static_cast<E>(i);
        names.emplace_back(std::string(nameOf(value)), value);
    }
    return names;
}

}  // namespace

void DesktopInput::GamepadButtons::Reflect(eng::reflect::RecordBuilder<GamepadButtons>& record) {
    record.Field<&GamepadButtons::run>("run")
        .Field<&GamepadButtons::jump>("jump")
        .Field<&GamepadButtons::crouch>("crouch")
        .Field<&GamepadButtons::reload>("reload")
        .Field<&GamepadButtons::dropWeapon>("dropWeapon")
        .Field<&GamepadButtons::grenade>("grenade")
        .Field<&GamepadButtons::chooseWeapon>("chooseWeapon")
        .Field<&GamepadButtons::carBrake>("carBrake")
        .Field<&GamepadButtons::useVehicle>("useVehicle")
        .Field<&GamepadButtons::pauseGame>("pauseGame");
}

void DesktopInput::Reflect(eng::TypeBuilder<DesktopInput>& type) {
    // Keys and buttons are written in scene files by their configuration names ("left shift", "south").
    eng::RegisterEnum<KeyCode>("KeyCode", EnumNames(KeyCode::Count, eng::KeyName, 1));
    eng::RegisterEnum<GamepadButton>("GamepadButton",
                                     EnumNames(GamepadButton::Count, eng::GamepadButtonName, 0));
    type.Field<&DesktopInput::mouseSensitivity>("mouseSensitivity")
        .Field<&DesktopInput::isCursorLocked>("isCursorLocked")
        .Field<&DesktopInput::runKeyCode>("runKeyCode")
        .Field<&DesktopInput::jumpKeyCode>("jumpKeyCode")
        .Field<&DesktopInput::crouchKeyCode>("crouchKeyCode")
        .Field<&DesktopInput::reloadKeyCode>("reloadKeyCode")
        .Field<&DesktopInput::dropWeaponKeyCode>("dropWeaponKeyCode")
        .Field<&DesktopInput::grenadeKeyCode>("grenadeKeyCode")
        .Field<&DesktopInput::chooseWeaponKeyCode>("chooseWeaponKeyCode")
        .Field<&DesktopInput::swapWeaponKeyCodes>("swapWeaponKeyCodes")
        .Field<&DesktopInput::carBrakeKeyCode>("carBrakeKeyCode")
        .Field<&DesktopInput::useVehicleKeyCode>("useVehicleKeyCode")
        .Field<&DesktopInput::pauseGameKeyCode>("pauseGameKeyCode")
        .Field<&DesktopInput::gamepadButtons>("gamepadButtons");
}

void DesktopInput::Awake() {
    // On a touch screen the on-screen panels are the input: this one neither frees nor locks the
    // pointer, and leaves the input store to them.
    if (Input::touchSupported()) {
        SetEnabled(false);
        return;
    }
    if (isCursorLocked)
        LockCursor();
    Events::GamePaused += {this, &DesktopInput::OnGamePaused};
    Events::GameResumed += {this, &DesktopInput::OnGameResumed};
    Events::PlayerDied += {this, &DesktopInput::OnPlayerDied};
}

void DesktopInput::OnDestroy() {
    Events::GamePaused -= {this, &DesktopInput::OnGamePaused};
    Events::GameResumed -= {this, &DesktopInput::OnGameResumed};
    Events::PlayerDied -= {this, &DesktopInput::OnPlayerDied};
}

void DesktopInput::Update() {
    if (GameManager::IsGamePaused()) {
        InputController::SetVerticalRotation(0);
        InputController::SetHorizontalRotation(0);
        // The gamepad's pause button toggles; the pause key's second press is the pause panel's back.
        const GamepadButton pause = gamepadButtons.pauseGame;
        if (AnyPad([pause](int pad) { return Input::GetGamepadButtonDown(pad, pause); }))
            Events::GameResumeRequested.Call();
        return;
    }
    // The key or button that resumed the play (Escape, Enter, south, east) was the pause panel's:
    // it must not pause again, jump or crouch in the same frame.
    if (eng::Time::frameCount() == resumedFrame_)
        return;
    const GamepadButtons& pad = gamepadButtons;
    if (Down(chooseWeaponKeyCode, pad.chooseWeapon)) {
        isWeaponChoose = true;
        UnlockCursor();
        Events::WeaponChooseStartRequest.Call();
    } else if (Up(chooseWeaponKeyCode, pad.chooseWeapon)) {
        isWeaponChoose = false;
        LockCursor();
        Events::WeaponChooseFinishRequest.Call();
    }

    InputController::SetVerticalMovement(Input::GetAxis("Vertical"));
    InputController::SetHorizontalMovement(Input::GetAxis("Horizontal"));
    InputController::SetVerticalRotation(isWeaponChoose ? 0 : Input::GetAxis("Mouse Y") * mouseSensitivity);
    InputController::SetHorizontalRotation(isWeaponChoose ? 0 : Input::GetAxis("Mouse X") * mouseSensitivity);

    const bool aimTrigger = TriggerIn(GamepadAxis::LeftTrigger);
    const bool aimTriggerPressed = aimTrigger && !aimTriggerHeld_;
    aimTriggerHeld_ = aimTrigger;
    if (isWeaponChoose)
        return;

    if (Down(pauseGameKeyCode, pad.pauseGame))
        Events::GamePauseRequested.Call();
    InputController::SetIsRun(Held(runKeyCode, pad.run));
    InputController::SetIsBrakePressed(Held(carBrakeKeyCode, pad.carBrake));
    if (Down(jumpKeyCode, pad.jump))
        Events::JumpRequested.Call();
    if (Down(crouchKeyCode, pad.crouch))
        Events::CrouchRequested.Call();
    if (Input::GetMouseButton(0) || TriggerIn(GamepadAxis::RightTrigger))
        Events::FireRequested.Call();
    if (Down(reloadKeyCode, pad.reload))
        Events::ReloadRequested.Call();
    // A scene started without a player has no weapon to drop.
    if (Down(dropWeaponKeyCode, pad.dropWeapon)) {
        if (const PlayerBehaviour* player = PlayerBehaviour::GetInstance())
            Events::DropWeaponRequested.Call(player->CurrentWeaponIndex());
    }
    if (Input::GetMouseButtonDown(1) || aimTriggerPressed)
        Events::AimActivateRequested.Call();
    for (std::size_t i = 0; i < swapWeaponKeyCodes.size(); ++i) {
        if (Input::GetKeyDown(swapWeaponKeyCodes[i]))
            Events::SwapWeaponRequested.Call(static_cast<int>(i) - 1);
    }
    if (Down(grenadeKeyCode, pad.grenade))
        Events::GrenadeStartThrowRequest.Call();
    else if (Up(grenadeKeyCode, pad.grenade))
        Events::GrenadeFinishThrowRequest.Call();
    if (Down(useVehicleKeyCode, pad.useVehicle))
        Events::UseVehicleRequested.Call();
}

void DesktopInput::OnGamePaused() {
    if (isCursorLocked)
        UnlockCursor();
}

void DesktopInput::OnGameResumed() {
    resumedFrame_ = eng::Time::frameCount();
    if (isCursorLocked)
        LockCursor();
}

void DesktopInput::OnPlayerDied() {
    if (isCursorLocked)
        UnlockCursor();
}

void DesktopInput::LockCursor() {
    Input::SetCursorLocked(true);
}

void DesktopInput::UnlockCursor() {
    Input::SetCursorLocked(false);
}

}  // namespace Kelvane
