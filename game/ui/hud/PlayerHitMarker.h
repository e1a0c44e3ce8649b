#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane {
class EnemyBullet;
class PlayerBehaviour;
class ZombieBehaviour;
}  // namespace Kelvane

namespace Kelvane::UI {

/// The layer of hit markers: every hit the player takes leaves, for one second, a copy of the marker
/// template turned towards the attacker (pointing up for one straight ahead, right for one on the right).
class PlayerHitMarker : public HudPanel {
public:
    static constexpr float MarkerLifeTime = 1;

    eng::Ref<eng::GameObject> hitMarkerTemplate;

    static void Reflect(eng::TypeBuilder<PlayerHitMarker>& type);

protected:
    void Start() override;

private:
    void Subscriptions(bool on) override;
    void OnPlayerBulletHit(EnemyBullet* bullet);
    void OnPlayerZombieHit(ZombieBehaviour* zombie);
    void CreateHitMarkerObject(eng::Vector3 enemyPos);

    eng::Ref<PlayerBehaviour> player;
};

}  // namespace Kelvane::UI
