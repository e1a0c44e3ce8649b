#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// The spine turned toward the aim point while attacking.
struct EnemySettingsIK {
    eng::Ref<eng::Transform> Spine;
    /// Euler degrees applied to the spine about its own axes after it is turned.
    eng::Vector3 SpineRotation;

    static void Reflect(eng::reflect::RecordBuilder<EnemySettingsIK>& r) {
        r.Field<&EnemySettingsIK::Spine>("Spine").Field<&EnemySettingsIK::SpineRotation>("SpineRotation");
    }
};

}  // namespace Kelvane
