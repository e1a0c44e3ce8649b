#include "game/enemies/EnemyHealthBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/FloatingBar.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void EnemyHealthBar::Reflect(eng::TypeBuilder<EnemyHealthBar>& type) {
    type.Field<&EnemyHealthBar::holder>("holder").Field<&EnemyHealthBar::fillImage>("fillImage");
}

void EnemyHealthBar::Start() {
    if (PlayerBehaviour* p = PlayerBehaviour::GetInstance())
        player = &p->transform();
    enemy = GetComponent<EnemyBehaviour>();
    if (EnemyBehaviour* e = enemy.Get()) {
        // Bar and soldier are one object and die together, so these need no removal.
        e->onHpChanged += {this, &EnemyHealthBar::OnHpChanged};
        e->onDied += {this, &EnemyHealthBar::OnDied};
    }
    UpdateBar();
}

void EnemyHealthBar::Update() {
    FloatingBar::FacePlayer(holder.Get(), player.Get());
}

void EnemyHealthBar::UpdateBar() {
    if (const EnemyBehaviour* e = enemy.Get())
        FloatingBar::Fill(fillImage.Get(), e->GetHP());
}

void EnemyHealthBar::OnDied() {
    FloatingBar::Hide(holder.Get());
}

}  // namespace Kelvane
