#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"

namespace eng {
class RandomGenerator;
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
    /// Only the floor, the boxes and the nav mesh; false, with a line on stderr, when the bake fails.
    static bool BuildYard(eng::RandomGenerator& random);
    /// A point on the nav mesh near a random one between `from` and `to` metres of the centre;
    /// nothing when a few tries all miss the mesh.
    static std::optional<eng::Vector3> FreeSpot(eng::RandomGenerator& random, float from, float to);

    eng::Ref<eng::CapsuleCollider> target;
    std::vector<Agent> agents;
};
