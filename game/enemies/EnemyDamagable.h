#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

class PlayerBullet;

/// A hit part of a soldier: a collider's object that player bullets report their hits to.
class EnemyDamagable : public eng::Behaviour {
public:
    /// Factor on the bullet's damage for a hit on this part.
    float _damageMultiplier = 1.0f;

    /// A player bullet hit this part.
    virtual void OnBulletHit(PlayerBullet& bullet);

    static void Reflect(eng::TypeBuilder<EnemyDamagable>& type);
};

}  // namespace Kelvane
