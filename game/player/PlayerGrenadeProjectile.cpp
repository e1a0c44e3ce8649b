/*
 * Shows where a grenade will fly while the player holds a throw. The start event launches a
 * routine that recomputes the whole arc every frame from the grenade position and the player's
 * current throw velocity, so the line follows the aim. The finish event stops that routine and
 * empties the line. Both handlers are attached in Awake and must be detached in OnDestroy.
 */
#include "game/player/PlayerGrenadeProjectile.h"

#include "engine/core/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using Zorvik::Events;

void PlayerGrenadeProjectile::Reflect(eng::TypeBuilder<PlayerGrenadeProjectile>& type) {
    type.Field<&PlayerGrenadeProjectile::lineRenderer>("lineRenderer");
}

void PlayerGrenadeProjectile::Awake() {
    if (eng::LineRenderer* line = lineRenderer.Get())
        line->SetPositions({});
    else
        eng::Log::Error("PlayerGrenadeProjectile on \"" + name() +
                        "\": no lineRenderer; the arc is not drawn");
    Events::PlayerStartGrenadeThrow += {this, &PlayerGrenadeProjectile::OnPlayerStartGrenadeThrow};
    Events::PlayerFinishGreandeThrow += {this, &PlayerGrenadeProjectile::OnPlayerFinishGreandeThrow};
}

void PlayerGrenadeProjectile::OnDestroy() {
    Events::PlayerStartGrenadeThrow -= {this, &PlayerGrenadeProjectile::OnPlayerStartGrenadeThrow};
    Events::PlayerFinishGreandeThrow -= {this, &PlayerGrenadeProjectile::OnPlayerFinishGreandeThrow};
}

void PlayerGrenadeProjectile::OnPlayerStartGrenadeThrow() {
    // Stopping the previous routine first means two start events in a row don't leave two routines
    // writing to one line.
    StopRoutine(throwRoutine);
    throwRoutine = StartRoutine(Predict());
}

void PlayerGrenadeProjectile::OnPlayerFinishGreandeThrow() {
    StopRoutine(throwRoutine);
    throwRoutine = {};
    if (eng::LineRenderer* line = lineRenderer.Get())
        line->SetPositions({});
}

eng::Routine PlayerGrenadeProjectile::Predict() {
    while (true) {
        PlayerBehaviour* player = PlayerBehaviour::GetInstance();
        // Looked up afresh on every pass: if the player, the start transform or the line is
        // missing, that frame draws nothing new and the loop carries on.
        eng::Transform* start = player ? player->grenadeSettings.GrenadePosition.Get() : nullptr;
        eng::LineRenderer* line = lineRenderer.Get();
        if (start && line)
            line->SetPositions(CalculateGrenadePositions(start->position(), player->GetGreandeVelocity()));
        co_await eng::NextFrame();
    }
}

std::vector<eng::Vector3> PlayerGrenadeProjectile::CalculateGrenadePositions(
    const eng::Vector3& startPoint, const eng::Vector3& velocity) const {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    if (!player)
        return {};
    const eng::LayerMask mask = player->weaponSettings.shootingLayers;
    std::vector<eng::Vector3> points{startPoint};
    points.reserve(maxPoints);
    // Counts from 1 because startPoint is already point 0. The last pass, i = 100, is 100 * 0.06 =
    // 6 seconds after launch.
    for (int i = 1; i < maxPoints; ++i) {
        const eng::Vector3 next =
            CalculatePositionInTime(startPoint, velocity, timeStep * static_cast<float>(i));
        eng::RaycastHit hit;
        // Tests only the newest segment, from the last stored point to the next one, so the arc is
        // cut at the first hit along the flight.
        if (eng::Physics::Linecast(points.back(), next, &hit, mask)) {
            points.push_back(hit.point);
            break;
        }
        points.push_back(next);
    }
    return points;
}

eng::Vector3 PlayerGrenadeProjectile::CalculatePositionInTime(const eng::Vector3& startPoint,
                                                              const eng::Vector3& velocity, float time) {
    // Gravity's y is negative when it pulls down, so its term is added. With g = -10, an upward
    // speed of 5 and time 0.06, the rise is 0.3 - 0.018 = 0.282.
    const float g = eng::Physics::gravity().y;
    return {startPoint.x + velocity.x * time, startPoint.y + velocity.y * time + 0.5f * g * time * time,
            startPoint.z + velocity.z * time};
}

}  // namespace Kelvane
