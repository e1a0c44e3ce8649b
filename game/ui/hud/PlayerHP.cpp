#include "game/ui/hud/PlayerHP.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane::UI {

void PlayerHP::Reflect(eng::TypeBuilder<PlayerHP>& type) {
    type.Field<&PlayerHP::healthBar>("healthBar");
}

void PlayerHP::Subscribe() {
    using Zorvik::Events;
    Events::SceneLoaded += {this, &PlayerHP::ShowPanel};
    Events::GamePaused += {this, &PlayerHP::HidePanel};
    Events::GameResumed += {this, &PlayerHP::ShowPanel};
    Events::PlayerDied += {this, &PlayerHP::HidePanel};
    Events::PlayerChangedHP += {this, &PlayerHP::OnPlayerChangedHP};
}

void PlayerHP::Unsubscribe() {
    using Zorvik::Events;
    Events::SceneLoaded -= {this, &PlayerHP::ShowPanel};
    Events::GamePaused -= {this, &PlayerHP::HidePanel};
    Events::GameResumed -= {this, &PlayerHP::ShowPanel};
    Events::PlayerDied -= {this, &PlayerHP::HidePanel};
    Events::PlayerChangedHP -= {this, &PlayerHP::OnPlayerChangedHP};
}

void PlayerHP::OnPlayerChangedHP() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && healthBar)
        healthBar->SetFillAmount(player->GetCurrentHP() / PlayerBehaviour::MaxHP);
}

}  // namespace Kelvane::UI
