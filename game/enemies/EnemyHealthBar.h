#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/FloatingHealthBar.h"

namespace Kelvane {

class EnemyBehaviour;

/// The floating health bar of the soldier on its object.
class EnemyHealthBar : public FloatingHealthBar {
public:
    static void Reflect(eng::TypeBuilder<EnemyHealthBar>& type);

protected:
    void Start() override;
    EnemyCharacter* Target() const override;

private:
    eng::Ref<EnemyBehaviour> enemy;
};

}  // namespace Kelvane
