/*
 * Registers the camera settings by name and forces them into usable ranges. Validate works in
 * place and gathers in one flag whether any value had to be changed.
 */
#include "game/player/PlayerCameraSettings.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/player/ClampSetting.h"

namespace Kelvane {

void PlayerCameraSettings::Reflect(eng::reflect::RecordBuilder<PlayerCameraSettings>& record) {
    record.Field<&PlayerCameraSettings::wallLayers>("wallLayers")
        .Field<&PlayerCameraSettings::normalFieldOfView>("normalFieldOfView")
        .Field<&PlayerCameraSettings::standMinAngle>("standMinAngle")
        .Field<&PlayerCameraSettings::standMaxAngle>("standMaxAngle")
        .Field<&PlayerCameraSettings::crouchMinAngle>("crouchMinAngle")
        .Field<&PlayerCameraSettings::crouchMaxAngle>("crouchMaxAngle")
        .Field<&PlayerCameraSettings::crouchPivotPositionOffset>("crouchPivotPositionOffset");
}

bool PlayerCameraSettings::Validate() {
    bool changed = ClampSetting(normalFieldOfView, 1, 179);
    // Each maximum is clamped before its minimum because it is the minimum's upper bound: a pair
    // of 80 and 70 becomes 70 and 70.
    changed |= ClampSetting(standMaxAngle, -90, 90);
    changed |= ClampSetting(standMinAngle, -90, standMaxAngle);
    changed |= ClampSetting(crouchMaxAngle, -90, 90);
    changed |= ClampSetting(crouchMinAngle, -90, crouchMaxAngle);
    return changed;
}

}  // namespace Kelvane
