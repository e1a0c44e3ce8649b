#pragma once

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace Kelvane {

/// A zombie enemy.
class ZombieBehaviour : public Zorvik::Core::Base {
public:
    /// Health the player loses per blow.
    float damage = 5;

    static void Reflect(eng::TypeBuilder<ZombieBehaviour>& type) {
        type.Field<&ZombieBehaviour::damage>("damage");
    }
};

}  // namespace Kelvane
