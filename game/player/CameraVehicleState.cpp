#include "game/player/CameraVehicleState.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/player/CameraOnFootState.h"
#include "game/player/CustomExtensions.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/TPSCamera.h"
#include "game/vehicles/Vehicle.h"

namespace Kelvane {

void CameraVehicleState::OnEnter() {
    const PlayerBehaviour* player = TPSCamera::Player();
    const Vehicle* driven = player ? player->DrivingVehicle() : nullptr;
    vehicle = driven ? &driven->transform() : nullptr;
    eng::Transform& pivot = *tpsCamera->pivot;
    eng::Transform& container = *tpsCamera->cameraContainer;
    cachedPivotLocalPos = pivot.localPosition();
    nonTouchTime = tpsCamera->vehicleCameraSettings.minTouchTime;
    if (!vehicle)
        return;
    // Onto the vehicle without a jump of the view: the pivot and the camera keep their world poses.
    const eng::Vector3 containerPosition = container.position();
    const eng::Quaternion pivotRotation = pivot.rotation();
    tpsCamera->transform().SetPositionAndRotation(vehicle->position(), vehicle->rotation());
    pivot.SetLocalPosition(eng::Vector3::zero);
    pivot.SetRotation(pivotRotation);
    container.SetPosition(containerPosition);
    TakePivotRotation();
}

void CameraVehicleState::OnExit() {
    tpsCamera->pivot->SetLocalPosition(cachedPivotLocalPos);
}

void CameraVehicleState::OnUpdate() {
    const eng::Transform* driven = vehicle.Get();
    if (!driven)
        return;
    const VehicleCameraSettings& settings = tpsCamera->vehicleCameraSettings;
    const float dt = eng::Time::deltaTime();
    const float yawInput = InputController::HorizontalRotation();
    const float pitchInput = InputController::VerticalRotation();
    nonTouchTime = yawInput == 0 && pitchInput == 0 ? nonTouchTime + dt : 0;
    tpsCamera->transform().SetPositionAndRotation(driven->position(), driven->rotation());
    eng::Transform& pivot = *tpsCamera->pivot;
    if (nonTouchTime >= settings.minTouchTime) {
        const eng::Quaternion behind = eng::Quaternion::Euler(settings.normalVehiclePitch, 0, 0);
        pivot.SetLocalRotation(eng::Quaternion::Lerp(pivot.localRotation(), behind, kFollowRate * dt));
        TakePivotRotation();
    } else {
        currentPivotRotation.y += yawInput;
        currentPivotRotation.x =
            eng::Mathf::Clamp(currentPivotRotation.x - pitchInput, settings.vehiclePitchMinMax.x,
                              settings.vehiclePitchMinMax.y);
        currentPivotRotation.z = 0;
        pivot.SetLocalRotation(eng::Quaternion::Lerp(
            pivot.localRotation(), eng::Quaternion::Euler(currentPivotRotation), kLookRate * dt));
    }
    KeepOutOfWalls();
    if (eng::Camera* camera = tpsCamera->Camera())
        camera->SetFieldOfView(
            eng::Mathf::Lerp(camera->fieldOfView(), settings.fieldOfView, kFieldOfViewRate * dt));
}

// The pitch is kept in -180..180, so that the look input's limits apply to a view that looks up.
void CameraVehicleState::TakePivotRotation() {
    const eng::Vector3 angles = tpsCamera->pivot->localEulerAngles();
    currentPivotRotation = {CustomExtensions::WrapAngle(angles.x), angles.y, 0};
}

void CameraVehicleState::KeepOutOfWalls() {
    const eng::Transform& pivot = *tpsCamera->pivot;
    eng::Transform& container = *tpsCamera->cameraContainer;
    const eng::Vector3 origin = pivot.position();
    const eng::Vector3 offset = -pivot.forward() * tpsCamera->vehicleCameraSettings.distanceToVehicle;
    eng::RaycastHit hit;
    if (eng::Physics::SphereCast(origin, CameraOnFootState::kWallRadius, offset, &hit, offset.magnitude(),
                                 tpsCamera->vehicleCameraSettings.wallLayers)) {
        container.SetPosition(origin + offset.normalized() * hit.distance);
        return;
    }
    container.SetPosition(
        eng::Vector3::Lerp(container.position(), origin + offset, kChaseRate * eng::Time::deltaTime()));
}

}  // namespace Kelvane
