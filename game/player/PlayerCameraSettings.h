#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"

namespace eng::reflect {
template <class R>
class RecordBuilder;
}

namespace Kelvane {

/// The camera on foot. Pitch angles are the pivot's local X rotation: positive looks down.
struct PlayerCameraSettings {
    /// What keeps the camera in front of it.
    eng::LayerMask wallLayers{1};
    float normalFieldOfView = 60;
    float standMinAngle = -30;
    float standMaxAngle = 70;
    float crouchMinAngle = -30;
    float crouchMaxAngle = 55;
    /// How far the pivot goes while crouching.
    eng::Vector3 crouchPivotPositionOffset{0, -0.4f, 0};

    /// Brings the values into their ranges (field of view 1-179, each pair of limits within -90-90
    /// with the minimum not above the maximum); returns whether anything changed.
    bool Validate();

    static void Reflect(eng::reflect::RecordBuilder<PlayerCameraSettings>& record);
};

}  // namespace Kelvane
