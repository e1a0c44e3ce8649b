#include "game/enemies/EnemyMotion.h"

#include <algorithm>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace Kelvane {
namespace {

// Metres per second a grounded controller is pressed down while it walks, so that it keeps touching
// the ground down slopes and steps.
constexpr float kGroundPress = 2;

}  // namespace

void EnemyMotion::LookAtLerp(eng::Transform& body, eng::Vector3 point, float lerp) {
    const eng::Vector3 direction = point - body.position();
    // Looking at the body's own position gives no direction: the body keeps its rotation.
    if (direction.sqrMagnitude() < 1e-10f)
        return;
    const eng::Quaternion from = body.rotation();
    const eng::Quaternion to = eng::Quaternion::LookRotation(direction);
    body.SetRotation(eng::Quaternion::Lerp(from, to, eng::Time::deltaTime() * lerp));
}

void EnemyMotion::StopNavMeshAgent(eng::NavMeshAgent& agent) {
    agent.Stop();
    agent.SetVelocity(eng::Vector3::zero);
}

void EnemyMotion::ResumeNavMeshAgent(eng::NavMeshAgent& agent) {
    agent.Resume();
}

void EnemyMotion::FollowNavMeshAgent(eng::NavMeshAgent& agent, eng::CharacterController& controller) {
    if (!controller.enabled() || !agent.enabled())
        return;
    const float dt = eng::Time::deltaTime();
    const eng::Vector3 velocity = agent.velocity();
    const bool walking = velocity.x != 0 || velocity.z != 0;
    if (!walking)
        return;
    const float down = controller.isGrounded() ? kGroundPress : 0.0f;
    controller.Move(eng::Vector3{velocity.x, -down, velocity.z} * dt);
    agent.SetNextPosition(controller.transform().position());
}

void EnemyMotion::UpdateGravity(eng::CharacterController& controller) {
    if (!controller.enabled() || controller.isGrounded())
        return;
    const float dt = eng::Time::deltaTime();
    const float y = eng::Physics::gravity().y * dt - std::min(0.0f, controller.velocity().y);
    controller.Move(eng::Vector3{0, y, 0} * dt);
}

}  // namespace Kelvane
