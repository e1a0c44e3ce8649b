#include "game/player/CameraOnFootState.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/player/CustomExtensions.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/TPSCamera.h"

namespace Kelvane {

void CameraOnFootState::RotateCameraRig(float deltaY) {
    tpsCamera->transform().Rotate({0, deltaY, 0});
}

void CameraOnFootState::RotatePlayerPivot(float deltaX) {
    const PlayerCameraSettings& settings = tpsCamera->playerCameraSettings;
    const PlayerBehaviour* player = TPSCamera::Player();
    const bool crouching = player && player->IsCrouching();
    const float min = crouching ? settings.crouchMinAngle : settings.standMinAngle;
    const float max = crouching ? settings.crouchMaxAngle : settings.standMaxAngle;
    pivotCurrentLocalRotation.x = eng::Mathf::Clamp(pivotCurrentLocalRotation.x - deltaX, min, max);
    pivotCurrentLocalRotation.z = 0;
    eng::Transform& pivot = *tpsCamera->pivot;
    pivot.SetLocalRotation(eng::Quaternion::Slerp(pivot.localRotation(),
                                                  eng::Quaternion::Euler(pivotCurrentLocalRotation),
                                                  kPivotRate * eng::Time::deltaTime()));
}

void CameraOnFootState::UpdatePlayerRotation() {
    eng::Transform* player = tpsCamera->target.Get();
    if (!player)
        return;
    const eng::Vector3 angles = player->eulerAngles();
    player->SetEulerAngles({angles.x, tpsCamera->pivot->eulerAngles().y, angles.z});
}

void CameraOnFootState::TakePivotRotation() {
    pivotCurrentLocalRotation = tpsCamera->pivot->localEulerAngles();
    pivotCurrentLocalRotation.x = CustomExtensions::WrapAngle(pivotCurrentLocalRotation.x);
}

void CameraOnFootState::FollowPlayer() {
    if (const eng::Transform* player = tpsCamera->target.Get())
        tpsCamera->transform().SetPosition(player->position());
    RotateCameraRig(InputController::HorizontalRotation());
    RotatePlayerPivot(InputController::VerticalRotation());
    UpdatePlayerRotation();
}

void CameraOnFootState::KeepOutOfWalls(const eng::Vector3& rest) {
    eng::Transform& container = *tpsCamera->cameraContainer;
    const eng::Vector3 origin = tpsCamera->pivot->position();
    const eng::Vector3 direction = container.position() - origin;
    eng::RaycastHit hit;
    if (eng::Physics::SphereCast(origin, kWallRadius, direction, &hit, eng::Mathf::Abs(rest.z),
                                 tpsCamera->playerCameraSettings.wallLayers)) {
        container.SetPosition(origin + direction.normalized() * hit.distance);
        return;
    }
    container.SetLocalPosition(
        eng::Vector3::Lerp(container.localPosition(), rest, kReturnRate * eng::Time::deltaTime()));
}

void CameraPlayerState::OnEnter() {
    CustomExtensions::AnulateRotationExceptY(tpsCamera->transform());
    TakePivotRotation();
}

void CameraPlayerState::OnUpdate() {
    FollowPlayer();
    KeepOutOfWalls(cachedContainerLocalPos);
    if (eng::Camera* camera = tpsCamera->Camera()) {
        const float fieldOfView = tpsCamera->playerCameraSettings.normalFieldOfView;
        camera->SetFieldOfView(
            eng::Mathf::Lerp(camera->fieldOfView(), fieldOfView, 12 * eng::Time::deltaTime()));
    }
}

eng::Vector3 CameraPlayerAimingState::ScopePosition() const {
    const PlayerBehaviour* player = TPSCamera::Player();
    const PlayerWeapon* weapon = player ? player->CurrentWeaponBehaviour() : nullptr;
    if (const eng::Transform* position = weapon ? weapon->ScopeSettings.CameraPosition.Get() : nullptr)
        return position->localPosition();
    return tpsCamera->PlayerState().cachedContainerLocalPos;
}

void CameraPlayerAimingState::OnEnter() {
    TakePivotRotation();
    const PlayerBehaviour* player = TPSCamera::Player();
    const PlayerWeapon* weapon = player ? player->CurrentWeaponBehaviour() : nullptr;
    if (tpsCamera->cameraContainer) {
        tpsCamera
            ->Sequence(
                {eng::TweenShortcuts::MoveLocal(*tpsCamera->cameraContainer, ScopePosition(), kZoomTime)
                     .SetEase(eng::Ease::OutSine)})
            .SetId(StartMovementSequence);
    }
    eng::Camera* camera = tpsCamera->Camera();
    if (!camera || !weapon)
        return;
    const eng::Ref<eng::Camera> target(camera);
    eng::Tween zoom = eng::Tweens::To([target] { return target ? target->fieldOfView() : 0.0f; },
                                      [target](float fieldOfView) {
                                          if (target)
                                              target->SetFieldOfView(fieldOfView);
                                      },
                                      weapon->ScopeSettings.FieldOfView, kZoomTime);
    zoom.SetEase(eng::Ease::OutSine);
    tpsCamera->Sequence({zoom}).SetId(StartMovementSequence);
}

void CameraPlayerAimingState::OnExit() {
    tpsCamera->KillSequence(StartMovementSequence, false);
}

void CameraPlayerAimingState::OnUpdate() {
    FollowPlayer();
    KeepOutOfWalls(ScopePosition());
}

}  // namespace Kelvane
