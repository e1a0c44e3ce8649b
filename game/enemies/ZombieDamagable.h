#pragma once

#include "game/enemies/DamagablePart.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

/// A hit part of a zombie: hands player bullets to the ZombieBehaviour above it.
class ZombieDamagable : public DamagablePart {
public:
    static void Reflect(eng::TypeBuilder<ZombieDamagable>& type);

protected:
    EnemyCharacter* FindOwner() const override;
};

}  // namespace Kelvane
