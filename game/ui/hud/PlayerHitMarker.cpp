#include "game/ui/hud/PlayerHitMarker.h"

#include <cmath>

#include "engine/core/object/Instantiate.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/EnemyBullet.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

namespace {
constexpr float kRad2Deg = 57.29578f;
}  // namespace

void PlayerHitMarker::Reflect(eng::TypeBuilder<PlayerHitMarker>& type) {
    type.Field<&PlayerHitMarker::hitMarkerTemplate>("hitMarkerTemplate");
}

void PlayerHitMarker::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PlayerHitMarker::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &PlayerHitMarker::HidePanel}, on);
    Subscription(Events::GameResumed, {this, &PlayerHitMarker::ShowPanel}, on);
    Subscription(Events::PlayerDied, {this, &PlayerHitMarker::HidePanel}, on);
    Subscription(Events::PlayerBulletHit, {this, &PlayerHitMarker::OnPlayerBulletHit}, on);
    Subscription(Events::PlayerZombieHit, {this, &PlayerHitMarker::OnPlayerZombieHit}, on);
}

void PlayerHitMarker::Start() {
    player = PlayerBehaviour::GetInstance();
}

void PlayerHitMarker::OnPlayerBulletHit(EnemyBullet* bullet) {
    if (bullet && bullet->MasterOfBullet())
        CreateHitMarkerObject(bullet->MasterOfBullet()->position());
}

void PlayerHitMarker::OnPlayerZombieHit(ZombieBehaviour* zombie) {
    if (zombie)
        CreateHitMarkerObject(zombie->GetPosition());
}

void PlayerHitMarker::CreateHitMarkerObject(eng::Vector3 enemyPos) {
    // The layer is hidden until the scene loads, so its first frame may not have run yet when the
    // player is first hit: read the player now in that case.
    if (!player)
        player = PlayerBehaviour::GetInstance();
    if (!player || !hitMarkerTemplate)
        return;
    const eng::Vector3 local = player->transform().InverseTransformPoint(enemyPos);
    const float angle = std::atan2(local.x, local.z);
    eng::GameObject& marker = eng::Instantiate(*hitMarkerTemplate, &transform());
    marker.transform().SetLocalEulerAngles({0, 0, -angle * kRad2Deg});
    eng::Destroy(marker, MarkerLifeTime);
}

}  // namespace Kelvane::UI
