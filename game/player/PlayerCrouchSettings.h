/*
 * Holds the capsule size that Crouch gives the controller, and registers its fields by name.
 */
#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// The character controller's shape while the player crouches.
struct PlayerCrouchSettings {
    float CharacterHeightCrouching = 1.2f;
    // Half the height, so the capsule's bottom stays at the player's origin: 0.6 - 1.2 / 2 = 0.
    eng::Vector3 CharacterCenterCrouching{0, 0.6f, 0};

    static void Reflect(eng::reflect::RecordBuilder<PlayerCrouchSettings>& r) {
        r.Field<&PlayerCrouchSettings::CharacterHeightCrouching>("CharacterHeightCrouching")
            .Field<&PlayerCrouchSettings::CharacterCenterCrouching>("CharacterCenterCrouching");
    }
};

}  // namespace Kelvane
