/*
 * Shows the grenade's remaining time each frame and, on impact, passes the explosion to the
 * objects behind the given colliders. Both displays are optional and draw on the same
 * currentDelay.
 */
#include "game/player/PlayerGrenade.h"

#include <cmath>
#include <cstdio>

#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/vehicles/VehicleHP.h"

namespace Kelvane {

void PlayerGrenade::Reflect(eng::TypeBuilder<PlayerGrenade>& type) {
    type.Field<&PlayerGrenade::fillImage>("fillImage").Field<&PlayerGrenade::infoText>("infoText");
}

std::string PlayerGrenade::CountdownText(float secondsLeft) {
    char text[16];
    // Rounding up keeps "01s" on show until the time has fully run out, when it turns to "00s".
    std::snprintf(text, sizeof text, "%02ds", static_cast<int>(std::ceil(secondsLeft)));
    return text;
}

void PlayerGrenade::Update() {
    if (eng::Text* text = infoText.Get())
        text->SetText(CountdownText(currentDelay));
    // With a delay of 5 and 2 seconds left the image is filled to 0.4.
    if (eng::Image* image = fillImage.Get())
        image->SetFillAmount(eng::Mathf::Clamp(currentDelay / delay, 0.0f, 1.0f));
}

void PlayerGrenade::AbstractImpact(std::span<eng::Collider* const> colliders) {
    for (eng::Collider* collider : colliders) {
        // Each collider is handled as the first kind that matches. The player's own handler still
        // checks the distance.
        if (auto* soldier = collider->GetComponent<EnemyBehaviour>())
            soldier->OnGrenadeHit(*this);
        else if (auto* vehicle = collider->GetComponent<VehicleHP>())
            vehicle->Explode();
        else if (auto* player = collider->GetComponent<PlayerBehaviour>())
            player->OnGrenadeHit(*this);
        else if (auto* zombie = collider->GetComponent<ZombieBehaviour>())
            zombie->OnGrenadeHit(*this);
    }
}

}  // namespace Kelvane
