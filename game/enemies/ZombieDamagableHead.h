#pragma once

#include "game/enemies/ZombieDamagable.h"

namespace Kelvane {

/// The head part of a zombie: a hit also announces a headshot, every time.
class ZombieDamagableHead final : public ZombieDamagable {
public:
    void OnBulletHit(PlayerBullet& bullet) override;
};

}  // namespace Kelvane
