#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyWeapon.h"

namespace Kelvane {

/// The soldier's gun and its aim freeze.
struct EnemyWeaponSettings {
    eng::Ref<EnemyWeapon> Weapon;
    /// Seconds before each next shot during which the aim point no longer follows the player;
    /// within [0, Weapon.ShootFrequency].
    float TimeBeforeShot = 0.1f;

    static void Reflect(eng::reflect::RecordBuilder<EnemyWeaponSettings>& r) {
        r.Field<&EnemyWeaponSettings::Weapon>("Weapon").Field<&EnemyWeaponSettings::TimeBeforeShot>("TimeBeforeShot");
    }
};

}  // namespace Kelvane
