#include "game/player/EnemyBullet.h"

#include "engine/core/object/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

void EnemyBullet::OnBulletCollision(const eng::RaycastHit& hit) {
    if (PlayerBehaviour* player = hit.gameObject()->GetComponent<PlayerBehaviour>())
        player->OnBulletHit(*this);
}

}  // namespace Kelvane
