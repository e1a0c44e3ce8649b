#include "game/enemies/EnemyDamagable.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyBehaviour.h"

namespace Kelvane {

void EnemyDamagable::Reflect(eng::TypeBuilder<EnemyDamagable>& type) {
    type.Field<&EnemyDamagable::_damageMultiplier>("_damageMultiplier");
}

EnemyCharacter* EnemyDamagable::FindOwner() const {
    return gameObject().GetComponentInParent<EnemyBehaviour>(true);
}

}  // namespace Kelvane
