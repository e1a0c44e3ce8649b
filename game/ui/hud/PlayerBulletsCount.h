#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane {
class PlayerWeapon;
}  // namespace Kelvane

namespace Kelvane::UI {

/// The ammunition counter, "reserve/magazine" of the weapon in hand; shown only while the player
/// holds a weapon on foot.
class PlayerBulletsCount : public HudPanel {
public:
    eng::Ref<eng::Text> bulletsCountText;

    /// Shows when there is a player on foot with a weapon in hand, hides otherwise.
    void TryShow();
    void UpdateWeaponCountText();

    static void Reflect(eng::TypeBuilder<PlayerBulletsCount>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on) override;
    void PlayerDropWeapon(PlayerWeapon* weapon);
};

}  // namespace Kelvane::UI
