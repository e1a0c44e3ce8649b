#include "game/enemies/EnemyDamagableHead.h"

#include "game/framework/events/Events.h"

namespace Kelvane {

void EnemyDamagableHead::OnBulletHit(PlayerBullet& bullet) {
    EnemyDamagable::OnBulletHit(bullet);
    Zorvik::Events::EnemyHeadshot.Call();
}

}  // namespace Kelvane
