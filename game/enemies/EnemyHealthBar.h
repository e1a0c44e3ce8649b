#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/object/Behaviour.h"

namespace eng {
class Image;
}

namespace Kelvane {

class EnemyBehaviour;

/// A small health bar floating over a soldier, turned toward the player, hidden at death. The bar
/// is scaled for 100 health whatever the soldier started with.
class EnemyHealthBar : public eng::Behaviour {
public:
    /// The bar itself: turned toward the player, switched off at death.
    eng::Ref<eng::Transform> holder;
    eng::Ref<eng::Image> fillImage;

    static void Reflect(eng::TypeBuilder<EnemyHealthBar>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateBar();
    void OnHpChanged() { UpdateBar(); }
    void OnDied();

    eng::Ref<EnemyBehaviour> enemy;
    eng::Ref<eng::Transform> player;
};

}  // namespace Kelvane
