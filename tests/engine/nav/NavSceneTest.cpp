#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "support/TestWorld.h"

namespace {

TEST(NavScene, ASceneBakesItsSourcesAndItsAgentsWalkOnThem) {
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_FIXTURE_DIR "/nav");
    {
        test::TestWorld world;
        eng::LogCapture log;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Yard"));
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("acceleration must be more than 0"));
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(
            "NavMeshSource on \"Rubble\": mesh ignored: index 1 (1) is not one of the 1 vertices"));
        EXPECT_TRUE(world.world().Service<eng::Navigation>().hasNavMesh());

        eng::GameObject* walker = eng::GameObject::Find("Walker");
        ASSERT_TRUE(walker);
        eng::NavMeshAgent& agent = *walker->GetComponent<eng::NavMeshAgent>();
        EXPECT_EQ(agent.speed(), 5);
        EXPECT_EQ(agent.acceleration(), 8);
        EXPECT_EQ(
            eng::GameObject::Find("Navigation")->GetComponent<eng::NavMeshSurface>()->settings().agentRadius,
            0.4f);
        // Joined the crowd once the surface baked, though it woke first.
        ASSERT_TRUE(agent.isOnNavMesh());
        ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
        world.Step();
        // The wall is scaled from a unit box: the way goes round its end at x = +-8.
        EXPECT_GT(std::abs(agent.steeringTarget().x), 8);
        EXPECT_TRUE(world.StepUntil([&] { return !agent.hasPath(); }, 1000));
        EXPECT_NEAR(walker->transform().position().z, 8 - 0.3f, 0.15f);

        EXPECT_TRUE(eng::TypeRegistry::Invoke(
            *eng::GameObject::Find("Navigation")->GetComponent<eng::NavMeshSurface>(), "BuildNavMesh"));
        EXPECT_EQ(world.world().Service<eng::Navigation>().counters().baked, 1);
    }
    eng::Content::SetRoot(previousRoot);
}

}  // namespace
