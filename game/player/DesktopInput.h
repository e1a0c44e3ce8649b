#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace eng {
template <class T>
class TypeBuilder;
namespace reflect {
template <class R>
class RecordBuilder;
}
}  // namespace eng

namespace Kelvane {

/// Keyboard, mouse and gamepad for desktop play: polls them every frame, writes the movement and
/// look values into the input store and raises the request events. Look values are 0 while the game
/// is paused; while the weapon-choice key is held the pointer is free and no action key is read.
/// When the game is played on a touch screen (eng::Input::touchSupported) it switches itself off at
/// creation and does nothing.
class DesktopInput final : public eng::Behaviour {
public:
    /// The gamepad's buttons for the same requests as the keys (any connected pad). The right
    /// trigger fires while held, the left trigger toggles aiming; the sticks work through the axes.
    struct GamepadButtons {
        eng::GamepadButton run = eng::GamepadButton::LeftStick;
        eng::GamepadButton jump = eng::GamepadButton::South;
        eng::GamepadButton crouch = eng::GamepadButton::East;
        eng::GamepadButton reload = eng::GamepadButton::West;
        eng::GamepadButton dropWeapon = eng::GamepadButton::DPadDown;
        eng::GamepadButton grenade = eng::GamepadButton::RightShoulder;
        eng::GamepadButton chooseWeapon = eng::GamepadButton::LeftShoulder;
        eng::GamepadButton carBrake = eng::GamepadButton::South;
        eng::GamepadButton useVehicle = eng::GamepadButton::North;
        eng::GamepadButton pauseGame = eng::GamepadButton::Start;

        static void Reflect(eng::reflect::RecordBuilder<GamepadButtons>& record);
    };

    /// A trigger counts as pressed from this far in (0 to 1).
    static constexpr float kTriggerPressed = 0.5f;

    /// Multiplier of the axes "Mouse X" and "Mouse Y".
    float mouseSensitivity = 4;
    /// Whether the pointer is locked and hidden during play.
    bool isCursorLocked = true;
    eng::KeyCode runKeyCode = eng::KeyCode::LeftShift;
    eng::KeyCode jumpKeyCode = eng::KeyCode::Space;
    eng::KeyCode crouchKeyCode = eng::KeyCode::C;
    eng::KeyCode reloadKeyCode = eng::KeyCode::R;
    eng::KeyCode dropWeaponKeyCode = eng::KeyCode::K;
    eng::KeyCode grenadeKeyCode = eng::KeyCode::G;
    eng::KeyCode chooseWeaponKeyCode = eng::KeyCode::P;
    /// Key i selects slot i - 1: "1" the first slot, ..., "0" sends -1.
    std::vector<eng::KeyCode> swapWeaponKeyCodes = {
        eng::KeyCode::Alpha0, eng::KeyCode::Alpha1, eng::KeyCode::Alpha2, eng::KeyCode::Alpha3,
        eng::KeyCode::Alpha4, eng::KeyCode::Alpha5, eng::KeyCode::Alpha6, eng::KeyCode::Alpha7,
        eng::KeyCode::Alpha8, eng::KeyCode::Alpha9};
    eng::KeyCode carBrakeKeyCode = eng::KeyCode::Space;
    eng::KeyCode useVehicleKeyCode = eng::KeyCode::F;
    eng::KeyCode pauseGameKeyCode = eng::KeyCode::Escape;
    GamepadButtons gamepadButtons;

    static void Reflect(eng::TypeBuilder<DesktopInput>& type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnGamePaused();
    void OnGameResumed();
    void OnPlayerDied();
    static void LockCursor();
    static void UnlockCursor();

    bool isWeaponChoose = false;
    bool aimTriggerHeld_ = false;     // the left trigger was in last frame
    std::int64_t resumedFrame_ = -1;  // the frame the play last resumed in
};

}  // namespace Kelvane
