#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Layers.h"

namespace eng::reflect {
template <class R>
class RecordBuilder;
}

namespace Kelvane {

/// The chase camera behind a driven vehicle.
struct VehicleCameraSettings {
    float fieldOfView = 60;
    float distanceToVehicle = 8;
    /// The pitch the view eases back to without look input.
    float normalVehiclePitch = 15;
    /// Pitch limits of the look input (x the minimum, y the maximum).
    eng::Vector2 vehiclePitchMinMax{-15, 45};
    /// Seconds without look input before the view follows by itself again.
    float minTouchTime = 1.5f;
    eng::LayerMask wallLayers{1};

    /// Brings the values into their ranges (distance and time at least 0, limits within -90-90 with
    /// the minimum not above the maximum, the normal pitch between them); returns whether anything
    /// changed.
    bool Validate();

    static void Reflect(eng::reflect::RecordBuilder<VehicleCameraSettings>& record);
};

}  // namespace Kelvane
