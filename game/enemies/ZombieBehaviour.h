#pragma once

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace Kelvane {

/// A zombie enemy.
class ZombieBehaviour : public Zorvik::Core::Base {
public:
    /// Health the player loses per blow.
    float damage = 5;

    /// True until the zombie dies.
    bool IsAlive() const { return !_dead; }
    /// A car ran into the zombie: it dies if the player is driving one.
    void OnVehicleCollision();

    static void Reflect(eng::TypeBuilder<ZombieBehaviour>& type) {
        type.Field<&ZombieBehaviour::damage>("damage");
    }

private:
    bool _dead = false;
};

}  // namespace Kelvane
