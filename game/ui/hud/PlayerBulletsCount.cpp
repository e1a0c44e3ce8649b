#include "game/ui/hud/PlayerBulletsCount.h"

#include <string>

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"

namespace Kelvane::UI {

void PlayerBulletsCount::Reflect(eng::TypeBuilder<PlayerBulletsCount>& type) {
    type.Field<&PlayerBulletsCount::bulletsCountText>("bulletsCountText");
}

void PlayerBulletsCount::Subscribe() {
    using Zorvik::Events;
    Events::GamePaused += {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerDied += {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerGetInVehicle += {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerHideWeapon += {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerShowWeapon += {this, &PlayerBulletsCount::ShowPanel};
    Events::PlayerDropWeapon += {this, &PlayerBulletsCount::PlayerDropWeapon};
    Events::PlayerGetOutVehicle += {this, &PlayerBulletsCount::TryShow};
    Events::GameResumed += {this, &PlayerBulletsCount::TryShow};
    Events::PlayerReloaded += {this, &PlayerBulletsCount::UpdateWeaponCountText};
    Events::PlayerFire += {this, &PlayerBulletsCount::UpdateWeaponCountText};
}

void PlayerBulletsCount::Unsubscribe() {
    using Zorvik::Events;
    Events::GamePaused -= {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerDied -= {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerGetInVehicle -= {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerHideWeapon -= {this, &PlayerBulletsCount::HidePanel};
    Events::PlayerShowWeapon -= {this, &PlayerBulletsCount::ShowPanel};
    Events::PlayerDropWeapon -= {this, &PlayerBulletsCount::PlayerDropWeapon};
    Events::PlayerGetOutVehicle -= {this, &PlayerBulletsCount::TryShow};
    Events::GameResumed -= {this, &PlayerBulletsCount::TryShow};
    Events::PlayerReloaded -= {this, &PlayerBulletsCount::UpdateWeaponCountText};
    Events::PlayerFire -= {this, &PlayerBulletsCount::UpdateWeaponCountText};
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
