#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

namespace eng {
class Image;
}

namespace Kelvane {

class EnemyCharacter;

/// A small health bar floating over an enemy on the same object, turned toward the player, hidden
/// at death. The bar is scaled for 100 health whatever the enemy started with. Each kind's bar
/// finds its enemy (Target) before this one's first frame runs.
class FloatingHealthBar : public eng::Behaviour {
public:
    /// The bar itself: turned toward the player, switched off at death.
    eng::Ref<eng::Transform> holder;
    eng::Ref<eng::Image> fillImage;

protected:
    void Start() override;
    void Update() override;
    virtual EnemyCharacter* Target() const = 0;

private:
    void UpdateBar();
    void OnHpChanged() { UpdateBar(); }
    void OnDied();

    eng::Ref<eng::Transform> player;
};

}  // namespace Kelvane
