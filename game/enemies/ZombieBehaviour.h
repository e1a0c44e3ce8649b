#pragma once

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace Kelvane {

class AbstractGrenade;

/// A zombie enemy.
class ZombieBehaviour : public Zorvik::Core::Base {
public:
    /// Health the player loses per blow.
    float damage = 5;

    /// True until the zombie enters its death state.
    bool IsAlive() const { return !_dead; }
    /// A grenade went off with the zombie in its radius: it dies at once.
    void OnGrenadeHit(AbstractGrenade&) { _dead = true; }

    static void Reflect(eng::TypeBuilder<ZombieBehaviour>& type) {
        type.Field<&ZombieBehaviour::damage>("damage");
    }

private:
    bool _dead = false;
};

}  // namespace Kelvane
