#pragma once

#include "engine/core/object/Ref.h"
#include "game/player/VirtualJoystick.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The touch controls of the player on foot: the movement stick, whose values it copies into the
/// input store every frame while shown, and the crouch, jump, grenade and weapon-choice buttons.
/// Hidden while the player drives and while the game is paused or finished; while hidden it writes
/// nothing, so the store keeps what was last written.
class PlayerMobileInput : public HudPanel {
public:
    eng::Ref<VirtualJoystick> joystick;

    void OnCrouchClick();
    void OnJumpClick();
    void OnGrenadeThrowDown();
    void OnGrenadeThrowUp();
    void OnWeaponChooseRequest();

    static void Reflect(eng::TypeBuilder<PlayerMobileInput>& type);

protected:
    /// Shows the panel unless the player is driving.
    virtual void OnGameResumed();
    void Update() override;

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
