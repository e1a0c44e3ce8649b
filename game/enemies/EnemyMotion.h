#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {
class CharacterController;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace Kelvane {

/// How an enemy's body moves: turned by its own code, steered by its nav-mesh agent, carried by its
/// character controller. The agent only plans and steers (it moves no transform); the controller
/// walks the body along the agent's velocity, so the enemy collides and falls like any character,
/// and the agent is then told where the body went.
class EnemyMotion {
public:
    EnemyMotion() = delete;

    /// Turns the body toward `point` (pitch included) by the normalised linear blend of the
    /// rotations with factor frame time × lerp.
    static void LookAtLerp(eng::Transform& body, eng::Vector3 point, float lerp);
    /// Stops the agent at once: no speed left.
    static void StopNavMeshAgent(eng::NavMeshAgent& agent);
    static void ResumeNavMeshAgent(eng::NavMeshAgent& agent);
    /// Walks the controller along the agent's latest velocity for this frame (pressing a grounded
    /// controller onto the ground) and puts the agent where the controller got to.
    static void FollowNavMeshAgent(eng::NavMeshAgent& agent, eng::CharacterController& controller);
    /// While the controller is enabled and airborne, pulls it down by gravity.
    static void UpdateGravity(eng::CharacterController& controller);
};

}  // namespace Kelvane
