#include "game/enemies/ZombieDamagableHead.h"

#include "game/framework/events/Events.h"

namespace Kelvane {

void ZombieDamagableHead::OnBulletHit(PlayerBullet& bullet) {
    ZombieDamagable::OnBulletHit(bullet);
    Zorvik::Events::ZombieHeadshot.Call();
}

}  // namespace Kelvane
