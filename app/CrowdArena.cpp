/*
 * Builds the crowd's world from one random sequence: floor and boxes first, then the nav mesh
 * baked from them, then the target and the agents placed on that mesh. The order matters, since
 * SamplePosition has nothing to find before the bake. The agents list it fills is indexed by
 * CrowdScenario, which moves the bodies and steers them.
 */
#include "CrowdArena.h"

#include <cmath>
#include <cstdio>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/RandomGenerator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The floor ends 100 m from the centre. The widest box, 3 by 3 m, reaches 2.2 m from its middle
// when turned, so it stays on the floor at 97.2 m.
constexpr float kPlacement = 95;  // boxes and agents stand within this of the centre
constexpr int kPlacementTries = 20;

// Without a Rigidbody the block is a static collider.
void Box(const eng::Vector3& center, const eng::Quaternion& rotation, const eng::Vector3& size) {
    eng::GameObject& object = eng::GameObject::Create("Block");
    object.transform().SetPositionAndRotation(center, rotation);
    object.AddComponent<eng::BoxCollider>().SetSize(size);
}

}  // namespace

bool CrowdArena::BuildYard(eng::RandomGenerator& random) {
    // One metre thick and centred half a metre down, so its top lies at y = 0, the height at which
    // spots are sampled.
    Box({0, -0.5f, 0}, eng::Quaternion::identity, {kSize, 1, kSize});
    for (int i = 0; i < kBoxes; ++i) {
        // Half the box's 3 m height, so it stands on the floor. Braced lists are evaluated left to
        // right, which fixes the order of the draws and makes a seed repeat the same yard.
        const eng::Vector3 at{random.Range(-kPlacement, kPlacement), 1.5f,
                              random.Range(-kPlacement, kPlacement)};
        const eng::Vector3 size{random.Range(1.0f, 3.0f), 3, random.Range(1.0f, 3.0f)};
        Box(at, eng::Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0), size);
    }
    eng::NavMeshBuildSettings settings;
    settings.agentRadius = kAgentRadius;
    settings.agentHeight = kAgentHeight;
    auto& surface = eng::GameObject::Create("Navigation").AddComponent<eng::NavMeshSurface>();
    surface.SetSettings(settings);
    if (!surface.BuildNavMesh()) {
        std::fprintf(stderr, "kelvane: the benchmark yard's nav mesh did not bake\n");
        return false;
    }
    return true;
}

std::optional<eng::Vector3> CrowdArena::FreeSpot(eng::RandomGenerator& random, float from, float to) {
    const eng::Navigation& navigation = eng::World::Current().Service<eng::Navigation>();
    std::optional<eng::Vector3> spot;
    for (int t = 0; t < kPlacementTries && !spot; ++t) {
        const float angle = random.Range(0.0f, 6.2831853f);
        // Even in distance, not in area: between 0 and 10 m, half of the tries fall within 5 m, a
        // quarter of the disc.
        const float distance = random.Range(from, to);
        spot =
            navigation.SamplePosition({std::cos(angle) * distance, 0, std::sin(angle) * distance}, {1, 1, 1});
    }
    return spot;
}

bool CrowdArena::Build(std::uint32_t seed, int count) {
    eng::RandomGenerator random(seed);
    // The yard draws from the generator first, so a change to its boxes also shifts where the
    // agents stand.
    if (!BuildYard(random))
        return false;

    // The target is what the agents look for: a kinematic capsule, so that sight rays can meet it.
    eng::GameObject& runner = eng::GameObject::Create("Target");
    auto& capsule = runner.AddComponent<eng::CapsuleCollider>();
    capsule.SetRadius(kAgentRadius);
    capsule.SetHeight(kAgentHeight);
    // Lifted by half the height, 0.9 m, so the object's position is at its feet. The agents'
    // controllers do the same.
    capsule.SetCenter({0, kAgentHeight / 2, 0});
    runner.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
    target = &capsule;

    const eng::Navigation& navigation = eng::World::Current().Service<eng::Navigation>();
    for (int i = 0; i < count; ++i) {
        std::optional<eng::Vector3> spot;
        for (int t = 0; t < kPlacementTries && !spot; ++t) {
            spot = navigation.SamplePosition(
                {random.Range(-kPlacement, kPlacement), 0, random.Range(-kPlacement, kPlacement)}, {1, 1, 1});
        }
        eng::GameObject& object = eng::GameObject::Create("Agent");
        // An agent whose 20 tries all miss the mesh starts at the centre, so the list still gets
        // the full count.
        object.transform().SetPosition(spot.value_or(eng::Vector3::zero));
        auto& controller = object.AddComponent<eng::CharacterController>();
        controller.SetRadius(kAgentRadius);
        controller.SetHeight(kAgentHeight);
        controller.SetCenter({0, kAgentHeight / 2, 0});
        auto& agent = object.AddComponent<eng::NavMeshAgent>();
        agent.SetSize(kAgentRadius, kAgentHeight);
        // The agent only steers; the CharacterController moves the body, and CrowdScenario reports
        // the result back through SetNextPosition. With this on, both would write the position.
        agent.SetUpdatePosition(false);
        agents.push_back({&agent, &controller});
    }
    return true;
}
