/*
 * Passes a bullet's hit on to the object it struck: a rigid body is pushed, then a damageable part
 * is told.
 */
#include "game/player/PlayerBullet.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyDamagable.h"
#include "game/enemies/ZombieDamagable.h"

namespace Kelvane {

void PlayerBullet::OnBulletCollision(const eng::RaycastHit& hit) {
    eng::GameObject& target = *hit.gameObject();
    if (auto* body = target.GetComponent<eng::Rigidbody>())
        body->AddForceAtPosition(transform().forward() * kPushForce, hit.point);
    // The soldier's part is tried first, so an object with both kinds takes the hit only once.
    if (auto* part = target.GetComponent<EnemyDamagable>())
        part->OnBulletHit(*this);
    else if (auto* zombiePart = target.GetComponent<ZombieDamagable>())
        zombiePart->OnBulletHit(*this);
}

}  // namespace Kelvane
