#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {
class Image;
}

namespace Kelvane {

class ZombieBehaviour;

/// A zombie's floating health bar: as the soldier's (EnemyHealthBar), for the zombie on its object.
class ZombieHealthBar : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> holder;
    eng::Ref<eng::Image> fillImage;

    static void Reflect(eng::TypeBuilder<ZombieHealthBar>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateBar();
    void OnHpChanged() { UpdateBar(); }
    void OnDied();

    eng::Ref<ZombieBehaviour> zombie;
    eng::Ref<eng::Transform> player;
};

}  // namespace Kelvane
