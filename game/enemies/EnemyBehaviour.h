#pragma once

#include "game/framework/core/Base.h"

namespace Kelvane {

class AbstractGrenade;

/// An armed soldier enemy. What the player's side reads of it: its health and whether it lives.
class EnemyBehaviour : public Zorvik::Core::Base {
public:
    float GetHP() const { return hp; }
    /// True until the soldier enters its death state.
    bool IsAlive() const { return !_dead; }
    /// A grenade went off with the soldier in its radius: it dies at once.
    void OnGrenadeHit(AbstractGrenade&) { _dead = true; }

private:
    float hp = 100;
    bool _dead = false;
};

}  // namespace Kelvane
