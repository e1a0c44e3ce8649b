#include "game/enemies/ZombieHealthBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/enemies/FloatingBar.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void ZombieHealthBar::Reflect(eng::TypeBuilder<ZombieHealthBar>& type) {
    type.Field<&ZombieHealthBar::holder>("holder").Field<&ZombieHealthBar::fillImage>("fillImage");
}

void ZombieHealthBar::Start() {
    if (PlayerBehaviour* p = PlayerBehaviour::GetInstance())
        player = &p->transform();
    zombie = GetComponent<ZombieBehaviour>();
    if (ZombieBehaviour* e = zombie.Get()) {
        // Bar and zombie are one object and die together, so these need no removal.
        e->onHpChanged += {this, &ZombieHealthBar::OnHpChanged};
        e->onDied += {this, &ZombieHealthBar::OnDied};
    }
    UpdateBar();
}

void ZombieHealthBar::Update() {
    FloatingBar::FacePlayer(holder.Get(), player.Get());
}

void ZombieHealthBar::UpdateBar() {
    if (const ZombieBehaviour* e = zombie.Get())
        FloatingBar::Fill(fillImage.Get(), e->GetHP());
}

void ZombieHealthBar::OnDied() {
    FloatingBar::Hide(holder.Get());
}

}  // namespace Kelvane
