/*
 * Checks that agents sent to one shared destination push apart, settle round it and give up their
 * paths instead of jostling on. Both tests bake a plain floor first, since destinations are
 * accepted only on a nav mesh, then create the agents, step the world and measure flat distances
 * between the final transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/Navigation.h"
#include "support/NavGeometry.h"
#include "support/TestWorld.h"

namespace {

using eng::NavMeshAgent;
using eng::Vector3;

TEST(NavCrowd, AHundredAgentsDrivenToOneSpotDoNotOverlap) {
    test::TestWorld world;
    ASSERT_TRUE(world.world().Service<eng::Navigation>().Bake(test::Floor(40), {}));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        eng::GameObject& object = eng::GameObject::Create("Agent");
        // Column is i % 10 and row is i / 10, so both axes run from -9 to 9 in steps of 2; agent
        // 37 starts at (5, 0, -3).
        object.transform().SetPosition({-9.0f + 2.0f * (i % 10), 0, -9.0f + 2.0f * (i / 10)});
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        ASSERT_TRUE(agent.SetDestination({0, 0, 0}));
        agents.push_back(&agent);
    }
    world.Step(400);
    // Settled: every agent has arrived, at the spot or next to one that did.
    EXPECT_TRUE(std::none_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasPath(); }));

    const float radius = agents[0]->radius();
    float closest = 1e9f, farthest = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Vector3 a = agents[i]->transform().position();
        farthest = std::max(farthest, std::hypot(a.x, a.z));
        // Starting at i + 1 measures each pair once and never an agent against itself, which would
        // give a distance of 0.
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const Vector3 b = agents[j]->transform().position();
            closest = std::min(closest, std::hypot(a.x - b.x, a.z - b.z));
        }
    }
    // Two discs of equal radius touch when their centres are 2 * radius apart; 0.1 of overlap is
    // tolerated.
    EXPECT_GE(closest, 2 * radius - 0.1f);
    // They did gather: a hundred discs of radius r fill a circle of radius about 10.5 r.
    EXPECT_LT(farthest, 14 * radius);
}

TEST(NavCrowd, AgentsSideBySideSentToOnePointAllStopThere) {
    // Four abreast reach the point together: none can stand on it while the others crowd it, so
    // they must settle round it rather than jostle for ever.
    for (const float spacing : {0.9f, 1.0f, 1.2f}) {
        SCOPED_TRACE(spacing);
        test::TestWorld world;
        ASSERT_TRUE(world.world().Service<eng::Navigation>().Bake(test::Floor(30), {}));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& object = eng::GameObject::Create("Agent");
            // The row is centred on x = 0: a spacing of 0.9 gives x = -1.35, -0.45, 0.45 and 1.35,
            // which leaves 0.1 between neighbours of radius 0.4.
            object.transform().SetPosition({spacing * (static_cast<float>(i) - 1.5f), 0, -6});
            NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
            agent.SetSize(0.4f, 1.8f);
            agent.SetStoppingDistance(0.2f);
            ASSERT_TRUE(agent.SetDestination({0, 0, 6}));
            agents.push_back(&agent);
        }
        EXPECT_TRUE(world.StepUntil(
            [&] {
                return std::none_of(agents.begin(), agents.end(),
                                    [](NavMeshAgent* a) { return a->hasPath(); });
            },
            500));
        float nearest = 1e9f;
        for (NavMeshAgent* agent : agents) {
            const Vector3 at = agent->transform().position();
            nearest = std::min(nearest, std::hypot(at.x, at.z - 6));
            EXPECT_LT(std::hypot(at.x, at.z - 6), 2.0f);
        }
        // The loop bounds how far out each agent may stop; this bounds the closest one, so a ring
        // round an empty middle fails.
        EXPECT_LT(nearest, 0.8f);
    }
}

}  // namespace
