#include "game/enemies/ZombieDamagable.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

void ZombieDamagable::Reflect(eng::TypeBuilder<ZombieDamagable>& type) {
    type.Field<&ZombieDamagable::_damageMultiplier>("_damageMultiplier");
}

// The zombie that owns the part takes the damage once its behaviour exists; until then a hit part
// only reports the hit.
void ZombieDamagable::OnBulletHit(PlayerBullet&) {}

}  // namespace Kelvane
