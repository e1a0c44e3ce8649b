#pragma once

#include "game/enemies/DamagablePart.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

/// A hit part of a soldier: hands player bullets to the EnemyBehaviour above it.
class EnemyDamagable : public DamagablePart {
public:
    static void Reflect(eng::TypeBuilder<EnemyDamagable>& type);

protected:
    EnemyCharacter* FindOwner() const override;
};

}  // namespace Kelvane
