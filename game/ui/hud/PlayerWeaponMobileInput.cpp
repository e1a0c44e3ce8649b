#include "game/ui/hud/PlayerWeaponMobileInput.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void PlayerWeaponMobileInput::Reflect(eng::TypeBuilder<PlayerWeaponMobileInput>& type) {
    type.Op<&PlayerWeaponMobileInput::OnFireStay>("OnFireStay")
        .Op<&PlayerWeaponMobileInput::OnReloadClick>("OnReloadClick")
        .Op<&PlayerWeaponMobileInput::OnAimActivateClick>("OnAimActivateClick");
}

void PlayerWeaponMobileInput::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PlayerWeaponMobileInput::NeedShow}, on);
    Subscription(Events::GameResumed, {this, &PlayerWeaponMobileInput::NeedShow}, on);
    Subscription(Events::PlayerGetOutVehicle, {this, &PlayerWeaponMobileInput::NeedShow}, on);
    Subscription(Events::PlayerShowWeapon, {this, &PlayerWeaponMobileInput::NeedShow}, on);
    Subscription(Events::PlayerDropWeapon, {this, &PlayerWeaponMobileInput::OnPlayerDropWeapon}, on);
    Subscription(Events::PlayerHideWeapon, {this, &PlayerWeaponMobileInput::HidePanel}, on);
    Subscription(Events::GamePaused, {this, &PlayerWeaponMobileInput::HidePanel}, on);
    Subscription(Events::GameFinished, {this, &PlayerWeaponMobileInput::HidePanel}, on);
    Subscription(Events::PlayerGetInVehicle, {this, &PlayerWeaponMobileInput::HidePanel}, on);
}

// Without a player there is no weapon to work.
void PlayerWeaponMobileInput::NeedShow() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (!player || player->IsDrivingVehicle() || player->IsUnarmedMode())
        return;
    Show();
}

void PlayerWeaponMobileInput::OnPlayerDropWeapon(PlayerWeapon*) {
    Hide();
}

void PlayerWeaponMobileInput::OnFireStay() {
    Zorvik::Events::FireRequested.Call();
}

void PlayerWeaponMobileInput::OnReloadClick() {
    Zorvik::Events::ReloadRequested.Call();
}

void PlayerWeaponMobileInput::OnAimActivateClick() {
    Zorvik::Events::AimActivateRequested.Call();
}

}  // namespace Kelvane::UI
