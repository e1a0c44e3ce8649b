#include "game/ui/hud/VehicleDetection.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

namespace {

void Switch(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* button = object.Get())
        button->SetActive(on);
}

}  // namespace

void VehicleDetection::Reflect(eng::TypeBuilder<VehicleDetection>& type) {
    type.Field<&VehicleDetection::getInVehichleUI>("getInVehichleUI")
        .Field<&VehicleDetection::getOutVehicleUI>("getOutVehicleUI")
        .Op<&VehicleDetection::OnUseVehicleClick>("OnUseVehicleClick");
}

void VehicleDetection::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &VehicleDetection::ShowPanel}, on);
    Subscription(Events::PlayerDetectVehicle, {this, &VehicleDetection::OnPlayerDetectVehicle}, on);
    Subscription(Events::PlayerUndetectVehicle, {this, &VehicleDetection::OnPlayerUndetectVehicle}, on);
    Subscription(Events::PlayerGetInVehicle, {this, &VehicleDetection::OnPlayerGetInVehicle}, on);
    Subscription(Events::PlayerGetOutVehicle, {this, &VehicleDetection::OnPlayerGetOutVehicle}, on);
    Subscription(Events::GameFinished, {this, &VehicleDetection::HidePanel}, on);
}

void VehicleDetection::OnUseVehicleClick() {
    Zorvik::Events::UseVehicleRequested.Call();
}

void VehicleDetection::OnStartShowing() {
    Switch(getInVehichleUI, false);
    Switch(getOutVehicleUI, false);
}

void VehicleDetection::OnPlayerDetectVehicle() {
    Switch(getInVehichleUI, true);
}

void VehicleDetection::OnPlayerUndetectVehicle() {
    Switch(getInVehichleUI, false);
}

void VehicleDetection::OnPlayerGetInVehicle() {
    Switch(getInVehichleUI, false);
    Switch(getOutVehicleUI, true);
}

// The enter button comes back with the next detection.
void VehicleDetection::OnPlayerGetOutVehicle() {
    Switch(getOutVehicleUI, false);
}

}  // namespace Kelvane::UI
