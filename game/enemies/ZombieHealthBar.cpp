#include "game/enemies/ZombieHealthBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/ZombieBehaviour.h"

namespace Kelvane {

void ZombieHealthBar::Reflect(eng::TypeBuilder<ZombieHealthBar>& type) {
    type.Field<&ZombieHealthBar::holder>("holder").Field<&ZombieHealthBar::fillImage>("fillImage");
}

void ZombieHealthBar::Start() {
    zombie = GetComponent<ZombieBehaviour>();
    FloatingHealthBar::Start();
}

EnemyCharacter* ZombieHealthBar::Target() const {
    return zombie.Get();
}

}  // namespace Kelvane
