#pragma once

#include "game/ui/hud/HudPanel.h"

namespace Kelvane {
class PlayerWeapon;
}  // namespace Kelvane

namespace Kelvane::UI {

/// The touch controls of the weapon in hand: fire (held: a request every frame), reload and aim.
/// Shown only while the player is on foot and armed; hidden when the weapon is put away or dropped,
/// when the player gets into a vehicle and while the game is paused or finished.
class PlayerWeaponMobileInput : public HudPanel {
public:
    void OnFireStay();
    void OnReloadClick();
    void OnAimActivateClick();

    static void Reflect(eng::TypeBuilder<PlayerWeaponMobileInput>& type);

protected:
    /// Shows the panel unless the player is driving or unarmed (or there is no player).
    virtual void NeedShow();
    virtual void OnPlayerDropWeapon(PlayerWeapon* weapon);

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
