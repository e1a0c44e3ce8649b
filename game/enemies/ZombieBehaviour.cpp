#include "game/enemies/ZombieBehaviour.h"

#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void ZombieBehaviour::OnVehicleCollision() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && player->IsDrivingVehicle())
        _dead = true;
}

}  // namespace Kelvane
