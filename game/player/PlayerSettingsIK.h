#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// How the player's spine aims.
struct PlayerSettingsIK {
    /// The point the spine turns to face (and the aim point when the aim ray hits nothing).
    eng::Ref<eng::Transform> LookAt;
    eng::Ref<eng::Transform> Spine;
    /// Euler degrees added to the spine, in its own axes, after the look-at while not aiming.
    eng::Vector3 SpineRotation;

    static void Reflect(eng::reflect::RecordBuilder<PlayerSettingsIK>& r) {
        r.Field<&PlayerSettingsIK::LookAt>("LookAt")
            .Field<&PlayerSettingsIK::Spine>("Spine")
            .Field<&PlayerSettingsIK::SpineRotation>("SpineRotation");
    }
};

}  // namespace Kelvane
