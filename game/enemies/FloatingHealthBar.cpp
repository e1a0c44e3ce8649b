#include "game/enemies/FloatingHealthBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyCharacter.h"
#include "game/enemies/FloatingBar.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void FloatingHealthBar::Start() {
    if (PlayerBehaviour* p = PlayerBehaviour::GetInstance())
        player = &p->transform();
    if (EnemyCharacter* e = Target()) {
        // Bar and enemy are one object and die together, so these need no removal.
        e->onHpChanged += {this, &FloatingHealthBar::OnHpChanged};
        e->onDied += {this, &FloatingHealthBar::OnDied};
    }
    UpdateBar();
}

void FloatingHealthBar::Update() {
    FloatingBar::FacePlayer(holder.Get(), player.Get());
}

void FloatingHealthBar::UpdateBar() {
    if (const EnemyCharacter* e = Target())
        FloatingBar::Fill(fillImage.Get(), e->GetHP());
}

void FloatingHealthBar::OnDied() {
    FloatingBar::Hide(holder.Get());
}

}  // namespace Kelvane
