#include "game/ui/hud/PlayerMobileInput.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void PlayerMobileInput::Reflect(eng::TypeBuilder<PlayerMobileInput>& type) {
    type.Field<&PlayerMobileInput::joystick>("joystick")
        .Op<&PlayerMobileInput::OnCrouchClick>("OnCrouchClick")
        .Op<&PlayerMobileInput::OnJumpClick>("OnJumpClick")
        .Op<&PlayerMobileInput::OnGrenadeThrowDown>("OnGrenadeThrowDown")
        .Op<&PlayerMobileInput::OnGrenadeThrowUp>("OnGrenadeThrowUp")
        .Op<&PlayerMobileInput::OnWeaponChooseRequest>("OnWeaponChooseRequest");
}

void PlayerMobileInput::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PlayerMobileInput::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &PlayerMobileInput::HidePanel}, on);
    Subscription(Events::GameResumed, {this, &PlayerMobileInput::OnGameResumed}, on);
    Subscription(Events::GameFinished, {this, &PlayerMobileInput::HidePanel}, on);
    Subscription(Events::PlayerGetInVehicle, {this, &PlayerMobileInput::HidePanel}, on);
    Subscription(Events::PlayerGetOutVehicle, {this, &PlayerMobileInput::ShowPanel}, on);
}

void PlayerMobileInput::OnGameResumed() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && player->IsDrivingVehicle())
        return;
    Show();
}

void PlayerMobileInput::Update() {
    const VirtualJoystick* stick = joystick.Get();
    if (!stick)
        return;
    InputController::SetHorizontalMovement(stick->HorizontalValue());
    InputController::SetVerticalMovement(stick->VerticalValue());
    InputController::SetIsRun(stick->IsRun());
}

void PlayerMobileInput::OnCrouchClick() {
    Zorvik::Events::CrouchRequested.Call();
}

void PlayerMobileInput::OnJumpClick() {
    Zorvik::Events::JumpRequested.Call();
}

void PlayerMobileInput::OnGrenadeThrowDown() {
    Zorvik::Events::GrenadeStartThrowRequest.Call();
}

void PlayerMobileInput::OnGrenadeThrowUp() {
    Zorvik::Events::GrenadeFinishThrowRequest.Call();
}

void PlayerMobileInput::OnWeaponChooseRequest() {
    Zorvik::Events::WeaponChooseStartRequest.Call();
}

}  // namespace Kelvane::UI
