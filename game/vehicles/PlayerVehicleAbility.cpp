#include "game/vehicles/PlayerVehicleAbility.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleHP.h"

namespace Kelvane {

using Zorvik::Events;

void PlayerVehicleAbility::Reflect(eng::TypeBuilder<PlayerVehicleAbility>& type) {
    type.Field<&PlayerVehicleAbility::hideSkinWhileDriving>("hideSkinWhileDriving")
        .Field<&PlayerVehicleAbility::skin>("skin")
        .Field<&PlayerVehicleAbility::minVehicleDistance>("minVehicleDistance");
}

void PlayerVehicleAbility::Awake() {
    player = GetComponent<PlayerBehaviour>();
    Events::UseVehicleRequested += {this, &PlayerVehicleAbility::OnUseVehicleRequested};
}

void PlayerVehicleAbility::OnDestroy() {
    Events::UseVehicleRequested -= {this, &PlayerVehicleAbility::OnUseVehicleRequested};
}

void PlayerVehicleAbility::Update() {
    if (_isDriving)
        UpdatePlayerPositionInVehicle();
    else
        CheckVehicleDetection();
}

void PlayerVehicleAbility::OnUseVehicleRequested() {
    // The dead neither get in nor out: the input keeps sending the request after a death.
    if (const PlayerBehaviour* owner = player.Get(); owner && !owner->IsAlive())
        return;
    if (_isDriving)
        GetOutVehicle();
    else if (_isCarDetected)
        GetInVehicle();
}

void PlayerVehicleAbility::CheckVehicleDetection() {
    const bool detected = CheckNearbyVehicles();
    if (detected && !_isCarDetected) {
        _isCarDetected = true;
        Events::PlayerDetectVehicle.Call();
    } else if (!detected && _isCarDetected) {
        _isCarDetected = false;
        Events::PlayerUndetectVehicle.Call();
    }
}

Vehicle* PlayerVehicleAbility::AimedVehicle() const {
    const PlayerBehaviour* owner = player.Get();
    const eng::Transform* aimed = owner ? owner->FireHitObject() : nullptr;
    return aimed ? aimed->gameObject().GetComponentInParent<Vehicle>() : nullptr;
}

bool PlayerVehicleAbility::CheckNearbyVehicles() const {
    if (!AimedVehicle())
        return false;
    const eng::Transform& aimed = *player->FireHitObject();
    if (eng::Vector3::Distance(transform().position(), aimed.position()) > minVehicleDistance)
        return false;
    const VehicleHP* hp = aimed.gameObject().GetComponent<VehicleHP>();
    return !hp || !hp->WasExplode();
}

void PlayerVehicleAbility::GetInVehicle() {
    Vehicle* vehicle = AimedVehicle();
    // The aim may have left the car since the last announcement (same frame, before detection ran).
    if (!vehicle)
        return;
    currentVechicleBehaviour = vehicle;
    _isDriving = true;
    vehicle->PlayerGetIn();
    if (eng::GameObject* model = skin.Get(); model && hideSkinWhileDriving)
        model->SetActive(false);
    player->SetIsDrivingVehicle(true);
    player->SetDrivingVehicle(vehicle);
    Events::PlayerGetInVehicle.Call();
}

void PlayerVehicleAbility::GetOutVehicle() {
    Vehicle* vehicle = currentVechicleBehaviour.Get();
    if (vehicle)
        vehicle->PlayerGetOut();
    _isDriving = false;
    if (const eng::Transform* stand = vehicle ? vehicle->playerStand.Get() : nullptr) {
        transform().SetPositionAndRotation(stand->position() + eng::Vector3{0, 1.5f, 0},
                                           eng::Quaternion::Euler(0, stand->eulerAngles().y, 0));
    }
    if (eng::GameObject* model = skin.Get(); model && hideSkinWhileDriving)
        model->SetActive(true);
    if (PlayerBehaviour* owner = player.Get()) {
        owner->SetIsDrivingVehicle(false);
        owner->SetDrivingVehicle(nullptr);
    }
    Events::PlayerGetOutVehicle.Call();
}

void PlayerVehicleAbility::UpdatePlayerPositionInVehicle() {
    const Vehicle* vehicle = currentVechicleBehaviour.Get();
    if (const eng::Transform* seat = vehicle ? vehicle->playerSit.Get() : nullptr)
        transform().SetPositionAndRotation(seat->position(), seat->rotation());
}

}  // namespace Kelvane
