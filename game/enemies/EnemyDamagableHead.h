#pragma once

#include "game/enemies/EnemyDamagable.h"

namespace Kelvane {

/// The head part of a soldier: a hit also announces a headshot, every time (also on a dead soldier).
class EnemyDamagableHead : public EnemyDamagable {
public:
    void OnBulletHit(PlayerBullet& bullet) override;
};

}  // namespace Kelvane
