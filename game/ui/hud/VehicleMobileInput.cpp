#include "game/ui/hud/VehicleMobileInput.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void VehicleMobileInput::Reflect(eng::TypeBuilder<VehicleMobileInput>& type) {
    type.Op<&VehicleMobileInput::OnVehicleFwdDown>("OnVehicleFwdDown")
        .Op<&VehicleMobileInput::OnVehicleFwdUp>("OnVehicleFwdUp")
        .Op<&VehicleMobileInput::OnVehicleBwdDown>("OnVehicleBwdDown")
        .Op<&VehicleMobileInput::OnVehicleBwdUp>("OnVehicleBwdUp")
        .Op<&VehicleMobileInput::OnVehicleRightDown>("OnVehicleRightDown")
        .Op<&VehicleMobileInput::OnVehicleRightUp>("OnVehicleRightUp")
        .Op<&VehicleMobileInput::OnVehicleLeftDown>("OnVehicleLeftDown")
        .Op<&VehicleMobileInput::OnVehicleLeftUp>("OnVehicleLeftUp")
        .Op<&VehicleMobileInput::OnBrakeDown>("OnBrakeDown")
        .Op<&VehicleMobileInput::OnBrakeUp>("OnBrakeUp");
}

void VehicleMobileInput::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::PlayerGetInVehicle, {this, &VehicleMobileInput::ShowPanel}, on);
    Subscription(Events::PlayerGetOutVehicle, {this, &VehicleMobileInput::HidePanel}, on);
    Subscription(Events::GamePaused, {this, &VehicleMobileInput::HidePanel}, on);
    Subscription(Events::GameResumed, {this, &VehicleMobileInput::OnGameResumed}, on);
    Subscription(Events::GameFinished, {this, &VehicleMobileInput::HidePanel}, on);
}

void VehicleMobileInput::OnGameResumed() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && player->IsDrivingVehicle())
        Show();
}

void VehicleMobileInput::OnVehicleFwdDown() {
    InputController::SetVerticalMovement(1);
}
void VehicleMobileInput::OnVehicleFwdUp() {
    InputController::SetVerticalMovement(0);
}
void VehicleMobileInput::OnVehicleBwdDown() {
    InputController::SetVerticalMovement(-1);
}
void VehicleMobileInput::OnVehicleBwdUp() {
    InputController::SetVerticalMovement(0);
}
void VehicleMobileInput::OnVehicleRightDown() {
    InputController::SetHorizontalMovement(1);
}
void VehicleMobileInput::OnVehicleRightUp() {
    InputController::SetHorizontalMovement(0);
}
void VehicleMobileInput::OnVehicleLeftDown() {
    InputController::SetHorizontalMovement(-1);
}
void VehicleMobileInput::OnVehicleLeftUp() {
    InputController::SetHorizontalMovement(0);
}
void VehicleMobileInput::OnBrakeDown() {
    InputController::SetIsBrakePressed(true);
}
void VehicleMobileInput::OnBrakeUp() {
    InputController::SetIsBrakePressed(false);
}

}  // namespace Kelvane::UI
