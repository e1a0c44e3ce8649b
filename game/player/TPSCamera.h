#pragma once

#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"
#include "game/player/PlayerCameraSettings.h"
#include "game/player/VehicleCameraSettings.h"

namespace eng {
class Camera;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane {

class CameraState;
class CameraPlayerState;
class CameraPlayerAimingState;
class CameraVehicleState;
class NoMovementState;
class PlayerBehaviour;

/// The play's camera rig: a chain rig → `pivot` (pitch) → `cameraContainer` (viewing offset) →
/// `cameraTransform` (the camera, rolled by the firing shake). It follows the player from behind,
/// turns with the look input and turns the player with it, keeps out of walls, zooms in while the
/// player aims, dips while crouching, kicks on every shot, chases the driven vehicle and freezes
/// when the player dies. The states are switched by the player's events; all motion happens after
/// every frame's updates.
class TPSCamera final : public Zorvik::Core::Base {
public:
    static constexpr const char* CrouchSequenceID = "crouch";
    static constexpr const char* FireShakeSequenceID = "fireSh";
    static constexpr float kCrouchTime = 0.6f;

    TPSCamera();
    ~TPSCamera() override;

    /// The player.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> pivot;
    eng::Ref<eng::Transform> cameraContainer;
    eng::Ref<eng::Transform> cameraTransform;
    PlayerCameraSettings playerCameraSettings;
    VehicleCameraSettings vehicleCameraSettings;

    /// The camera on `cameraTransform`; null until the rig wakes or without one.
    eng::Camera* Camera() const;
    /// The player whose state the rig reads, or null in a scene without one.
    static PlayerBehaviour* Player();

    CameraState* CurrentState() const { return currentState; }
    CameraPlayerState& PlayerState() const { return *playerState; }
    CameraPlayerAimingState& PlayerAimingState() const { return *playerAimingState; }
    CameraVehicleState& VehicleState() const { return *vehicleState; }
    NoMovementState& NoMovement() const { return *noMovementState; }

    /// Leaves the current state for `state`, even when it is the current one; nothing leaves the
    /// no-movement state.
    void ChangeState(CameraState& state);

    static void Reflect(eng::TypeBuilder<TPSCamera>& type);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    /// Brings the settings into their ranges, with a warning.
    void OnValidate() override;

private:
    void OnPlayerAimActivated();
    void OnPlayerAimDeactivated();
    void OnPlayerGetInVehicle();
    void OnPlayerGetOutVehicle();
    void OnPlayerDied();
    void OnPlayerCrouch();
    void OnPlayerStand();
    void OnPlayerFire();
    void MovePivot(const eng::Vector3& localPosition);
    void FireCameraShake(float shootFrequency, float force);
    void FireCameraDeviation(float minAlongY, float maxAlongY, float alongX);

    eng::Ref<eng::Camera> _camera;
    eng::Vector3 cachedPivotLocalPos;
    std::unique_ptr<CameraPlayerState> playerState;
    std::unique_ptr<CameraPlayerAimingState> playerAimingState;
    std::unique_ptr<CameraVehicleState> vehicleState;
    std::unique_ptr<NoMovementState> noMovementState;
    CameraState* currentState = nullptr;
};

}  // namespace Kelvane
