#include "game/ui/hud/PlayerCrosshair.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

AimState AimState::Of(const PlayerBehaviour& player) {
    const PlayerWeapon* weapon = player.CurrentWeaponBehaviour();
    return {.running = player.IsRunning(),
            .unarmed = player.IsUnarmedMode(),
            .throwingGrenade = player.IsThrowingGrenade(),
            .drivingVehicle = player.IsDrivingVehicle(),
            .aiming = player.IsAiming(),
            .firstPersonScope = weapon && weapon->ScopeSettings.IsFPS,
            .hitObject = player.FireHitObject()};
}

void PlayerCrosshair::Reflect(eng::TypeBuilder<PlayerCrosshair>& type) {
    type.Field<&PlayerCrosshair::peacefulCrosshair>("peacefulCrosshair")
        .Field<&PlayerCrosshair::enemyCrosshair>("enemyCrosshair")
        .Field<&PlayerCrosshair::showCrosshairWhileRunning>("showCrosshairWhileRunning");
}

void PlayerCrosshair::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PlayerCrosshair::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &PlayerCrosshair::HidePanel}, on);
    Subscription(Events::GameResumed, {this, &PlayerCrosshair::ShowPanel}, on);
    Subscription(Events::PlayerDied, {this, &PlayerCrosshair::HidePanel}, on);
}

void PlayerCrosshair::Start() {
    _player = PlayerBehaviour::GetInstance();
}

void PlayerCrosshair::Update() {
    // A player spawned after the HUD's first frame is picked up as soon as it exists.
    if (!_player)
        _player = PlayerBehaviour::GetInstance();
    if (_player && _player->IsAlive())
        UpdateAim(AimState::Of(*_player));
}

void PlayerCrosshair::UpdateAim(const AimState& state) {
    const bool hidden = (!showCrosshairWhileRunning && state.running) || state.unarmed ||
                        state.throwingGrenade || state.drivingVehicle ||
                        (state.aiming && state.firstPersonScope);
    if (hidden) {
        SetImages(false, false);
        return;
    }
    const eng::GameObject* hit = state.hitObject ? &state.hitObject->gameObject() : nullptr;
    const bool onEnemy =
        hit && (hit->GetComponentInParent<EnemyBehaviour>() || hit->GetComponentInParent<ZombieBehaviour>());
    SetImages(!onEnemy, onEnemy);
}

void PlayerCrosshair::SetImages(bool peaceful, bool enemy) {
    if (peacefulCrosshair)
        peacefulCrosshair->SetEnabled(peaceful);
    if (enemyCrosshair)
        enemyCrosshair->SetEnabled(enemy);
}

}  // namespace Kelvane::UI
