#pragma once

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// What the player's grenade throw is made of.
struct PlayerGrenadeSettings {
    /// Copied into the hand at the start of each throw.
    eng::Ref<eng::GameObject> GrenadeTemplate;
    /// Where the grenade appears in the hand and the predicted arc starts.
    eng::Ref<eng::Transform> GrenadePosition;
    /// The hand bone holding the grenade until it is released.
    eng::Ref<eng::Transform> GrenadeArmParent;

    static void Reflect(eng::reflect::RecordBuilder<PlayerGrenadeSettings>& r) {
        r.Field<&PlayerGrenadeSettings::GrenadeTemplate>("GrenadeTemplate")
            .Field<&PlayerGrenadeSettings::GrenadePosition>("GrenadePosition")
            .Field<&PlayerGrenadeSettings::GrenadeArmParent>("GrenadeArmParent");
    }
};

}  // namespace Kelvane
