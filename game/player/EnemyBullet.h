#pragma once

#include "engine/core/object/Ref.h"
#include "game/player/AbstractBullet.h"

namespace eng {
class Transform;
}

namespace Kelvane {

/// A soldier's shot: it hurts the player and nothing else.
class EnemyBullet final : public AbstractBullet {
public:
    /// The weapon that fired it (the hit marker points towards it); set by the weapon after making it.
    eng::Transform* MasterOfBullet() const { return masterOfBullet_.Get(); }
    void SetMasterOfBullet(eng::Transform* master) { masterOfBullet_ = eng::Ref<eng::Transform>(master); }

protected:
    void OnBulletCollision(const eng::RaycastHit& hit) override;

private:
    eng::Ref<eng::Transform> masterOfBullet_;
};

}  // namespace Kelvane
