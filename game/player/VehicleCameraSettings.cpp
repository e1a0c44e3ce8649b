#include "game/player/VehicleCameraSettings.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/player/ClampSetting.h"

namespace Kelvane {

void VehicleCameraSettings::Reflect(eng::reflect::RecordBuilder<VehicleCameraSettings>& record) {
    record.Field<&VehicleCameraSettings::fieldOfView>("fieldOfView")
        .Field<&VehicleCameraSettings::distanceToVehicle>("distanceToVehicle")
        .Field<&VehicleCameraSettings::normalVehiclePitch>("normalVehiclePitch")
        .Field<&VehicleCameraSettings::vehiclePitchMinMax>("vehiclePitchMinMax")
        .Field<&VehicleCameraSettings::minTouchTime>("minTouchTime")
        .Field<&VehicleCameraSettings::wallLayers>("wallLayers");
}

bool VehicleCameraSettings::Validate() {
    bool changed = ClampSetting(distanceToVehicle, 0, eng::Mathf::Infinity);
    changed |= ClampSetting(vehiclePitchMinMax.y, -90, 90);
    changed |= ClampSetting(vehiclePitchMinMax.x, -90, vehiclePitchMinMax.y);
    changed |= ClampSetting(normalVehiclePitch, vehiclePitchMinMax.x, vehiclePitchMinMax.y);
    changed |= ClampSetting(minTouchTime, 0, eng::Mathf::Infinity);
    return changed;
}

}  // namespace Kelvane
