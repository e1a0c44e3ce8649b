#include "game/enemies/EnemyBehaviour.h"

#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void EnemyBehaviour::OnVehicleCollision() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (player && player->IsDrivingVehicle())
        _dead = true;
}

}  // namespace Kelvane
