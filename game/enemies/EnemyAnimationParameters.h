#pragma once

#include <string>

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// Names of the soldier's animator parameters.
struct EnemyAnimationParameters {
    /// Float: forward walk blend.
    std::string ForwardHash = "Forward";
    /// Float: sideways blend.
    std::string StrafeHash = "Strafe";
    /// Trigger.
    std::string DieHash = "Die";

    static void Reflect(eng::reflect::RecordBuilder<EnemyAnimationParameters>& r) {
        r.Field<&EnemyAnimationParameters::ForwardHash>("ForwardHash")
            .Field<&EnemyAnimationParameters::StrafeHash>("StrafeHash")
            .Field<&EnemyAnimationParameters::DieHash>("DieHash");
    }
};

}  // namespace Kelvane
