#include "game/enemies/EnemyWeapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/EnemyBullet.h"

namespace Kelvane {

void EnemyWeapon::Reflect(eng::TypeBuilder<EnemyWeapon>& type) {
    type.Field<&EnemyWeapon::BulletTemplate>("BulletTemplate")
        .Field<&EnemyWeapon::BulletPosition>("BulletPosition")
        .Field<&EnemyWeapon::ShootFrequency>("ShootFrequency")
        .Field<&EnemyWeapon::FireSound>("FireSound")
        .Field<&EnemyWeapon::FireParticleSystem>("FireParticleSystem");
}

bool EnemyWeapon::Fire(eng::Vector3 positionWhereToFire) {
    if (!_canShoot)
        return false;
    _canShoot = false;
    DelayAction(ShootFrequency, [this] { _canShoot = true; }, false);
    if (eng::AudioSource* sound = FireSound.Get()) {
        sound->Stop();
        sound->Play();
    }
    if (eng::ParticleSystem* flash = FireParticleSystem.Get()) {
        flash->Restart();
    }
    eng::Transform* muzzle = BulletPosition.Get();
    const eng::GameObject* original = BulletTemplate.Get();
    // A gun without muzzle or bullet is a scene error: it goes through the motions without a shot.
    if (!muzzle || !original)
        return true;
    muzzle->LookAt(positionWhereToFire);
    eng::GameObject& bullet = eng::Instantiate(*original, muzzle->position(), muzzle->rotation());
    if (auto* shot = bullet.GetComponent<EnemyBullet>())
        shot->SetMasterOfBullet(&transform());
    return true;
}

}  // namespace Kelvane
