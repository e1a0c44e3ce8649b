#pragma once

#include <span>

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class Collider;
}

namespace Kelvane {

/// A hand grenade: a fuse, and an explosion whose effect on what it reaches each kind defines.
class AbstractGrenade : public Zorvik::Core::Base {
public:
    /// Fuse time, seconds.
    float delay = 5;
    float explosionRadius = 5;
    float explosionForce = 1000;

    static void Reflect(eng::TypeBuilder<AbstractGrenade>& type) {
        type.Field<&AbstractGrenade::delay>("delay")
            .Field<&AbstractGrenade::explosionRadius>("explosionRadius")
            .Field<&AbstractGrenade::explosionForce>("explosionForce");
    }

protected:
    /// What the explosion does to the colliders found within its radius.
    virtual void AbstractImpact(std::span<eng::Collider* const> colliders) = 0;
};

}  // namespace Kelvane
