#include "game/enemies/ZombieDamagable.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/ZombieBehaviour.h"

namespace Kelvane {

void ZombieDamagable::Reflect(eng::TypeBuilder<ZombieDamagable>& type) {
    type.Field<&ZombieDamagable::_damageMultiplier>("_damageMultiplier");
}

EnemyCharacter* ZombieDamagable::FindOwner() const {
    return gameObject().GetComponentInParent<ZombieBehaviour>(true);
}

}  // namespace Kelvane
