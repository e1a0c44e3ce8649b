#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBehaviour.h"

namespace Kelvane {

void EnemyHealthBar::Reflect(eng::TypeBuilder<EnemyHealthBar>& type) {
    type.Field<&EnemyHealthBar::holder>("holder").Field<&EnemyHealthBar::fillImage>("fillImage");
}

void EnemyHealthBar::Start() {
    enemy = GetComponent<EnemyBehaviour>();
    FloatingHealthBar::Start();
}

EnemyCharacter* EnemyHealthBar::Target() const {
    return enemy.Get();
}

}  // namespace Kelvane
