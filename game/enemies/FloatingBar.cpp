#include "game/enemies/FloatingBar.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/ui/Image.h"
#include "game/player/CustomExtensions.h"

namespace Kelvane {

void FloatingBar::FacePlayer(eng::Transform* holder, const eng::Transform* player) {
    if (!holder || !player)
        return;
    holder->LookAt(player->position());
    CustomExtensions::AnulateRotationExceptY(*holder);
}

void FloatingBar::Fill(eng::Image* fill, float health) {
    if (fill)
        fill->SetFillAmount(health / kFullHealth);
}

void FloatingBar::Hide(eng::Transform* holder) {
    if (holder)
        holder->gameObject().SetActive(false);
}

}  // namespace Kelvane
