#pragma once

#include "game/enemies/EnemyDamagable.h"

namespace Kelvane {

/// The head part of a soldier: a hit also announces a headshot, every time.
class EnemyDamagableHead final : public EnemyDamagable {
public:
    void OnBulletHit(PlayerBullet& bullet) override;
};

}  // namespace Kelvane
