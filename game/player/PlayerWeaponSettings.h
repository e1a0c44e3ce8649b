#pragma once

#include <vector>

#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/player/PlayerWeapon.h"

namespace Kelvane {

/// The player's weapon slots and what the aim ray can hit.
struct PlayerWeaponSettings {
    eng::LayerMask shootingLayers;
    /// The weapon in hand; in a scene file it names the starting weapon. Empty while unarmed.
    eng::Ref<PlayerWeapon> CurrentWeapon;
    /// The slots; an empty slot holds an empty reference.
    std::vector<eng::Ref<PlayerWeapon>> AllWeapons;

    static void Reflect(eng::reflect::RecordBuilder<PlayerWeaponSettings>& r) {
        r.Field<&PlayerWeaponSettings::shootingLayers>("shootingLayers")
            .Field<&PlayerWeaponSettings::CurrentWeapon>("CurrentWeapon")
            .Field<&PlayerWeaponSettings::AllWeapons>("AllWeapons");
    }
};

}  // namespace Kelvane
