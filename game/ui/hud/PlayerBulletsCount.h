#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/CanvasElement.h"

namespace Kelvane {
class PlayerWeapon;
}  // namespace Kelvane

namespace Kelvane::UI {

/// The ammunition counter, "reserve/magazine" of the weapon in hand; shown only while the player
/// holds a weapon on foot.
class PlayerBulletsCount : public Zorvik::UI::CanvasElement {
public:
    eng::Ref<eng::Text> bulletsCountText;

    /// Shows when there is a player on foot with a weapon in hand, hides otherwise.
    void TryShow();
    void UpdateWeaponCountText();

    void Subscribe() override;
    void Unsubscribe() override;

    static void Reflect(eng::TypeBuilder<PlayerBulletsCount>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
    void PlayerDropWeapon(PlayerWeapon* weapon);
};

}  // namespace Kelvane::UI
