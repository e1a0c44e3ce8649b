#include "game/enemies/EnemySenses.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerBehaviour.h"
#include "game/vehicles/Vehicle.h"

namespace Kelvane {

bool EnemySenses::IsPlayerInFieldOfView(const PlayerBehaviour& player, const eng::Transform& body, float fov) {
    const std::int64_t frame = eng::Time::frameCount();
    if (cachedFOVFrame == frame)
        return cachedIsPlayerInFOV;
    cachedFOVFrame = frame;
    const float angle = eng::Vector3::Angle(body.forward(), player.GetPosition() - body.position());
    cachedIsPlayerInFOV = angle <= fov;
    return cachedIsPlayerInFOV;
}

bool EnemySenses::IsPlayerNoticedByRaycast(const PlayerBehaviour& player,
                                           const eng::Ref<eng::Transform>& eyes, const eng::Transform& body,
                                           eng::LayerMask layers) {
    const std::int64_t frame = eng::Time::frameCount();
    if (cachedRaycastFrame == frame)
        return cachedIsPlayerRaycasted;
    cachedIsPlayerRaycasted = false;
    cachedRaycastFrame = frame;
    playerPos = player.GetPosition() + eng::Vector3{0, 1, 0};
    const eng::Transform* from = eyes.Get();
    visionPos = (from ? *from : body).position();
    playerRaycastHit = {};
    if (!eng::Physics::Linecast(visionPos, playerPos, &playerRaycastHit, layers))
        return false;
    const eng::GameObject& hit = playerRaycastHit.collider->gameObject();
    if (hit.GetComponentInParent<PlayerBehaviour>())
        cachedIsPlayerRaycasted = true;
    else if (hit.GetComponentInParent<Vehicle>() && player.IsDrivingVehicle())
        cachedIsPlayerRaycasted = true;
    return cachedIsPlayerRaycasted;
}

bool EnemySenses::IsPlayerNoiseDetected(const PlayerBehaviour& player, eng::Vector3 from) {
    return player.Noise() > eng::Vector3::Distance(from, player.GetPosition());
}

}  // namespace Kelvane
