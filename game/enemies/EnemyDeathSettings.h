#pragma once

#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// How a soldier dies and what it leaves.
struct EnemyDeathSettings {
    /// Die as a physics ragdoll instead of playing the death animation.
    bool IsRagdolled = false;
    /// Seconds the corpse and the dropped items stay.
    float EnemyDieTime = 20;
    /// Carried things (the gun) that fall off at death.
    std::vector<eng::Ref<eng::Transform>> Items;

    static void Reflect(eng::reflect::RecordBuilder<EnemyDeathSettings>& r) {
        r.Field<&EnemyDeathSettings::IsRagdolled>("IsRagdolled")
            .Field<&EnemyDeathSettings::EnemyDieTime>("EnemyDieTime")
            .Field<&EnemyDeathSettings::Items>("Items");
    }
};

}  // namespace Kelvane
