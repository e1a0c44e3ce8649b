#pragma once

#include "game/player/AbstractBullet.h"

namespace Kelvane {

/// The player's shot: pushes the body it hits and hurts a soldier's or a zombie's hit part.
class PlayerBullet final : public AbstractBullet {
public:
    /// Newtons along the flight line applied at the hit point of a body.
    static constexpr float kPushForce = 1800;

protected:
    void OnBulletCollision(const eng::RaycastHit& hit) override;
};

}  // namespace Kelvane
