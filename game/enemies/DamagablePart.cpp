#include "game/enemies/DamagablePart.h"

#include "game/enemies/EnemyCharacter.h"

namespace Kelvane {

void DamagablePart::OnBulletHit(PlayerBullet& bullet) {
    if (EnemyCharacter* owner = FindOwner())
        owner->OnBulletHit(bullet, _damageMultiplier);
}

}  // namespace Kelvane
