#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "game/player/CameraState.h"

namespace eng {
class Transform;
}

namespace Kelvane {

/// The chase view around the driven vehicle: it follows the vehicle's heading at a fixed pitch by
/// itself, or turns with the look input until none has come for `minTouchTime` seconds.
class CameraVehicleState final : public CameraState {
public:
    using CameraState::CameraState;

    /// Rates per second of the automatic follow, the look input's turn, the chase distance and the
    /// field of view.
    static constexpr float kFollowRate = 8;
    static constexpr float kLookRate = 800;
    static constexpr float kChaseRate = 14;
    static constexpr float kFieldOfViewRate = 2;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    eng::Ref<eng::Transform> vehicle;
    /// Pitch (wrapped into -180..180) and heading of the pivot in the vehicle's frame.
    eng::Vector3 currentPivotRotation;
    /// The pivot's local position before driving.
    eng::Vector3 cachedPivotLocalPos;
    /// Seconds without look input.
    float nonTouchTime = 0;

private:
    void TakePivotRotation();
    void KeepOutOfWalls();
};

}  // namespace Kelvane
