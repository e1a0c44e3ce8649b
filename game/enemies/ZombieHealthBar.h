#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/FloatingHealthBar.h"

namespace Kelvane {

class ZombieBehaviour;

/// The floating health bar of the zombie on its object.
class ZombieHealthBar : public FloatingHealthBar {
public:
    static void Reflect(eng::TypeBuilder<ZombieHealthBar>& type);

protected:
    void Start() override;
    EnemyCharacter* Target() const override;

private:
    eng::Ref<ZombieBehaviour> zombie;
};

}  // namespace Kelvane
