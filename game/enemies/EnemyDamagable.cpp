#include "game/enemies/EnemyDamagable.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

void EnemyDamagable::Reflect(eng::TypeBuilder<EnemyDamagable>& type) {
    type.Field<&EnemyDamagable::_damageMultiplier>("_damageMultiplier");
}

// The soldier that owns the part takes the damage once its behaviour exists; until then a hit part
// only reports the hit.
void EnemyDamagable::OnBulletHit(PlayerBullet&) {}

}  // namespace Kelvane
