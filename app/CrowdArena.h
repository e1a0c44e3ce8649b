#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/Ref.h"

namespace eng {
class CapsuleCollider;
class CharacterController;
class NavMeshAgent;
}  // namespace eng

/// The crowd scenario's world: a 200 x 200 m floor with 200 static boxes (1-3 m wide, 3 m tall)
/// placed by the seed, its nav mesh baked from those colliders, a target that runs round a slow
/// circle, and capsule agents (radius 0.4, height 1.8) each with a NavMeshAgent that steers and a
/// CharacterController that moves, the way enemies pair them.
struct CrowdArena {
    struct Agent {
        eng::Ref<eng::NavMeshAgent> agent;
        eng::Ref<eng::CharacterController> controller;
    };

    static constexpr float kSize = 200;
    static constexpr int kBoxes = 200;
    static constexpr float kAgentRadius = 0.4f;
    static constexpr float kAgentHeight = 1.8f;

    /// Builds it in the current world; false, with a line on stderr, when the nav mesh bake fails.
    bool Build(std::uint32_t seed, int agents);

    eng::Ref<eng::CapsuleCollider> target;
    std::vector<Agent> agents;
};
