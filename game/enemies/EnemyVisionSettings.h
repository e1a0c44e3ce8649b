#pragma once

#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// What a soldier sees: a view cone around its forward direction and a sight line from its eyes.
struct EnemyVisionSettings {
    /// Largest angle, degrees, between forward and the direction to the player that counts as in view.
    float fov = 80;
    /// The eyes: the sight line starts at its world position.
    eng::Ref<eng::Transform> VisionPosition;
    /// Layers the sight line is tested against.
    eng::LayerMask VisionLayers{1};

    static void Reflect(eng::reflect::RecordBuilder<EnemyVisionSettings>& r) {
        r.Field<&EnemyVisionSettings::fov>("fov")
            .Field<&EnemyVisionSettings::VisionPosition>("VisionPosition")
            .Field<&EnemyVisionSettings::VisionLayers>("VisionLayers");
    }
};

}  // namespace Kelvane
