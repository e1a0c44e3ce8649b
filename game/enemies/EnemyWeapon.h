#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

/// A soldier's gun: keeps the rate of fire, plays the shot's sound and flash, and makes an enemy
/// bullet at its muzzle aimed at a world point.
class EnemyWeapon : public Zorvik::Core::Base {
public:
    /// Copied once per shot; carries an EnemyBullet.
    eng::Ref<eng::GameObject> BulletTemplate;
    /// The muzzle: bullets start at its position with its rotation.
    eng::Ref<eng::Transform> BulletPosition;
    /// Least seconds between two shots.
    float ShootFrequency = 0.14f;
    eng::Ref<eng::AudioSource> FireSound;
    eng::Ref<eng::ParticleSystem> FireParticleSystem;

    /// False while the weapon cools down after a shot.
    bool CanShoot() const { return _canShoot; }

    /// Fires at `positionWhereToFire` unless cooling down; returns whether a shot was fired.
    bool Fire(eng::Vector3 positionWhereToFire);

    static void Reflect(eng::TypeBuilder<EnemyWeapon>& type);

private:
    bool _canShoot = true;
};

}  // namespace Kelvane
