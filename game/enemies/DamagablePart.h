#pragma once

#include "engine/core/object/Behaviour.h"

namespace Kelvane {

class EnemyCharacter;
class PlayerBullet;

/// A hit part of an enemy: a collider's object that player bullets report their hits to. It hands
/// each hit to its enemy with its own damage multiplier.
class DamagablePart : public eng::Behaviour {
public:
    /// Factor on the bullet's damage for a hit on this part.
    float _damageMultiplier = 1.0f;

    /// A player bullet hit this part.
    virtual void OnBulletHit(PlayerBullet& bullet);

protected:
    /// The enemy of this part's kind on its object or the nearest parent that has one; null if none.
    virtual EnemyCharacter* FindOwner() const = 0;
};

}  // namespace Kelvane
