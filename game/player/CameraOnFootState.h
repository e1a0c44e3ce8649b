#pragma once

#include "engine/core/math/Vector3.h"
#include "game/player/CameraState.h"

namespace Kelvane {

/// What the camera does alike behind a player on foot, looking normally or aiming: it stands on the
/// player, turns with the look input within the pitch limits (narrower while crouching), turns the
/// player to its heading and keeps out of walls.
class CameraOnFootState : public CameraState {
public:
    /// The slerp rate of the pivot towards the wanted pitch, per second.
    static constexpr float kPivotRate = 14;
    /// The radius of the sphere that keeps the camera off walls.
    static constexpr float kWallRadius = 0.1f;
    /// Rate per second at which the camera returns to its place once no wall is in the way (100:
    /// within one frame at 100 frames a second or slower).
    static constexpr float kReturnRate = 100;

    /// Turns the rig about its own vertical axis by `deltaY` degrees.
    void RotateCameraRig(float deltaY);
    /// Lowers the wanted pitch by `deltaX` degrees (positive looks up), within the limits, and eases
    /// the pivot towards it.
    void RotatePlayerPivot(float deltaX);
    /// Gives the player the pivot's heading.
    void UpdatePlayerRotation();

    /// The pitch and heading the pivot is eased towards.
    eng::Vector3 pivotCurrentLocalRotation;

protected:
    using CameraState::CameraState;

    /// Starts from the pivot's angles as they stand.
    void TakePivotRotation();
    /// Stands on the player, turns by this frame's look input and turns the player with it.
    void FollowPlayer();
    /// Puts the camera in front of whatever lies between the pivot and its place `rest` (the
    /// container's local position; the reach is its |z|), or brings it back there.
    void KeepOutOfWalls(const eng::Vector3& rest);
};

/// Behind the player, at the normal viewing distance and field of view.
class CameraPlayerState final : public CameraOnFootState {
public:
    CameraPlayerState(TPSCamera& camera, const eng::Vector3& containerLocalPos)
        : CameraOnFootState(camera), cachedContainerLocalPos(containerLocalPos) {}

    void OnEnter() override;
    void OnUpdate() override;

    /// The normal viewing offset of the container.
    eng::Vector3 cachedContainerLocalPos;
};

/// Through the current weapon's scope position and field of view.
class CameraPlayerAimingState final : public CameraOnFootState {
public:
    using CameraOnFootState::CameraOnFootState;

    /// The id of the zoom sequences.
    static constexpr const char* StartMovementSequence = "aimS";
    static constexpr float kZoomTime = 0.1f;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    /// The scope's camera position, or the normal one for a weapon without it.
    eng::Vector3 ScopePosition() const;
};

}  // namespace Kelvane
