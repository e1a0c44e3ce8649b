#include "game/ui/hud/PlayerBulletsCount.h"

#include <string>

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void PlayerBulletsCount::Reflect(eng::TypeBuilder<PlayerBulletsCount>& type) {
    type.Field<&PlayerBulletsCount::bulletsCountText>("bulletsCountText");
}

void PlayerBulletsCount::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::GamePaused, {this, &PlayerBulletsCount::HidePanel}, on);
    Subscription(Events::PlayerDied, {this, &PlayerBulletsCount::HidePanel}, on);
    Subscription(Events::PlayerGetInVehicle, {this, &PlayerBulletsCount::HidePanel}, on);
    Subscription(Events::PlayerHideWeapon, {this, &PlayerBulletsCount::HidePanel}, on);
    Subscription(Events::PlayerShowWeapon, {this, &PlayerBulletsCount::ShowPanel}, on);
    Subscription(Events::PlayerDropWeapon, {this, &PlayerBulletsCount::PlayerDropWeapon}, on);
    Subscription(Events::PlayerGetOutVehicle, {this, &PlayerBulletsCount::TryShow}, on);
    Subscription(Events::GameResumed, {this, &PlayerBulletsCount::TryShow}, on);
    Subscription(Events::PlayerReloaded, {this, &PlayerBulletsCount::UpdateWeaponCountText}, on);
    Subscription(Events::PlayerFire, {this, &PlayerBulletsCount::UpdateWeaponCountText}, on);
}

void PlayerBulletsCount::TryShow() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && !player->IsDrivingVehicle() && player->CurrentWeaponBehaviour())
        Show();
    else
        Hide();
}

void PlayerBulletsCount::OnStartShowing() {
    UpdateWeaponCountText();
}

// The counter is also refreshed while a weapon change leaves no weapon in hand: it then keeps the
// last figures rather than failing.
void PlayerBulletsCount::UpdateWeaponCountText() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    const PlayerWeapon* weapon = player ? player->CurrentWeaponBehaviour() : nullptr;
    if (weapon && bulletsCountText)
        bulletsCountText->SetText(std::to_string(weapon->BulletsAmount) + "/" +
                                  std::to_string(weapon->BulletsInMag));
}

void PlayerBulletsCount::PlayerDropWeapon(PlayerWeapon*) {
    Hide();
}

}  // namespace Kelvane::UI
