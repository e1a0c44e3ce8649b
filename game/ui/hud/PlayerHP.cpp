#include "game/ui/hud/PlayerHP.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void PlayerHP::Reflect(eng::TypeBuilder<PlayerHP>& type) {
    type.Field<&PlayerHP::healthBar>("healthBar");
}

void PlayerHP::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PlayerHP::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &PlayerHP::HidePanel}, on);
    Subscription(Events::GameResumed, {this, &PlayerHP::ShowPanel}, on);
    Subscription(Events::PlayerDied, {this, &PlayerHP::HidePanel}, on);
    Subscription(Events::PlayerChangedHP, {this, &PlayerHP::OnPlayerChangedHP}, on);
}

void PlayerHP::OnPlayerChangedHP() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && healthBar)
        healthBar->SetFillAmount(player->GetCurrentHP() / PlayerBehaviour::MaxHP);
}

}  // namespace Kelvane::UI
