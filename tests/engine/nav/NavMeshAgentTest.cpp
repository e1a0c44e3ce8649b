/*
 * Walks a single agent over a baked mesh and checks its path state, motion and log output. The
 * fixture bakes the arena before any agent exists; a test then places an agent, sets a destination
 * and steps the world, because the path is worked out during a frame and not in SetDestination
 * itself. Arrival shows as the path being dropped, which is what Arrive waits for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/Navigation.h"
#include "support/NavGeometry.h"
#include "support/TestWorld.h"

namespace {

using eng::NavMeshAgent;
using eng::NavPathStatus;
using eng::Vector3;

// Height is left out because the mesh surface may lie slightly above or below the ground it was
// baked from.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a constructor
    // does not allow.
    NavMeshAgentTest() { EXPECT_TRUE(world_.world().Service<eng::Navigation>().Bake(test::Arena(), {})); }

    NavMeshAgent& MakeAgent(const Vector3& at) {
        eng::GameObject& object = eng::GameObject::Create("Walker");
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    // A pending path is ruled out as well, so a destination that was set but not yet worked out
    // does not pass for an arrival. The frame limit makes a stuck agent fail the test instead of
    // hanging it.
    bool Arrive(NavMeshAgent& agent, int maxFrames = 1500) {
        return world_.StepUntil([&] { return !agent.pathPending() && !agent.hasPath(); }, maxFrames);
    }

    test::TestWorld world_;
};

TEST_F(NavMeshAgentTest, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& agent = MakeAgent({0, 0, -8});
    agent.SetStoppingDistance(0.5f);
    const Vector3 goal{0, 0, 8};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.pathPending());
    world_.Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    // The way leads round an end of the wall, so the first corner is near one of them.
    const Vector3 corner = agent.steeringTarget();
    EXPECT_GT(std::abs(corner.x), 8.0f);
    EXPECT_LT(std::abs(corner.z), 1.5f);
    // Two straight legs round the wall's end measure 2 * hypot(8.5, 8), about 23.3, less 1 for
    // slack. The direct line through the wall would be only 16, so this proves that the distance
    // is taken along the path.
    EXPECT_GT(agent.remainingDistance(), 2 * std::hypot(8.5f, 8.0f) - 1);

    ASSERT_TRUE(Arrive(agent));
    const Vector3 end = agent.transform().position();
    EXPECT_LE(Flat(end, goal), 0.5f + 0.1f);
    // The lower bound shows that the agent stopped short because of its stopping distance and did
    // not walk on to the goal.
    EXPECT_GE(Flat(end, goal), 0.3f);
    EXPECT_EQ(agent.remainingDistance(), 0);
    world_.Step(10);
    EXPECT_LT(Flat(agent.transform().position(), end), 0.01f);
}

TEST_F(NavMeshAgentTest, ChangesCourseWhenGivenANewDestination) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step(100);
    ASSERT_TRUE(agent.hasPath());
    const Vector3 halfway = agent.transform().position();
    // The agent must be well under way towards +X, or the later turn back would prove nothing.
    EXPECT_GT(halfway.x, -8);

    const Vector3 goal{-12, 0, -12};
    ASSERT_TRUE(agent.SetDestination(goal));
    world_.Step(40);
    // The new goal lies behind the agent at x = -12, so after 40 frames it must have braked and
    // reversed.
    EXPECT_LT(agent.velocity().x, 0);
    ASSERT_TRUE(Arrive(agent));
    EXPECT_LE(Flat(agent.transform().position(), goal), NavMeshAgent::kArrivalTolerance + 0.05f);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
}

TEST_F(NavMeshAgentTest, FollowsADestinationNudgedAlongEveryFrame) {
    // Chasing: the destination moves a little every frame, once along open floor and once across
    // a thin wall, where the way to it turns round the wall's end; each time the agent ends where
    // the destination last was.
    eng::NavMeshSources yard = test::Floor(30);
    // The wall is only 0.2 thick, so the goal can cross it in a step or two while the way there
    // changes from direct to a long detour. The smaller cells and radius below suit such a thin
    // wall, and this bake takes the place of the fixture's arena.
    test::AddWall(yard, 0, 0, 16, 0.2f);
    eng::NavMeshBuildSettings slim;
    slim.agentRadius = 0.2f;
    slim.cellSize = 0.1f;
    ASSERT_TRUE(world_.world().Service<eng::Navigation>().Bake(yard, slim));
    struct Case {
        Vector3 from;
        Vector3 step;
        int steps;
    };
    // The first goal slides from x = -12 to 12 (96 * 0.25 = 24). The second goes from z = -1.5 to
    // 0.6 (7 * 0.3 = 2.1); its fifth step lands at about z = 0, inside the wall, and
    // SetDestination must still accept it.
    for (const Case& c : {Case{{-12, 0, 5}, {0.25f, 0, 0}, 96}, Case{{-3, 0, -1.5f}, {0, 0, 0.3f}, 7}}) {
        SCOPED_TRACE(c.from.x);
        NavMeshAgent& agent = MakeAgent({0, 0, -8});
        agent.SetSize(0.2f, 2);
        Vector3 goal = c.from;
        ASSERT_TRUE(agent.SetDestination(goal));
        for (int i = 0; i < c.steps; ++i) {
            world_.Step();
            goal = goal + c.step;
            ASSERT_TRUE(agent.SetDestination(goal));
        }
        ASSERT_TRUE(Arrive(agent));
        EXPECT_LE(Flat(agent.transform().position(), goal), NavMeshAgent::kArrivalTolerance + 0.05f);
        // The old agent is removed, with a frame for that to take effect, so that it cannot get in
        // the way of the next case's agent.
        eng::Destroy(agent.gameObject());
        world_.Step();
    }
}

TEST_F(NavMeshAgentTest, GoesAsCloseAsItCanToAGoalInsideAClosedPen) {
    NavMeshAgent& agent = MakeAgent({0, 0, 10});
    ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
    ASSERT_TRUE(world_.StepUntil([&] { return !agent.pathPending(); }, 10));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    ASSERT_TRUE(Arrive(agent));
    // Stops outside the pen next to a wall (the walls' outer faces are 2.5 m from the goal), an
    // agent's radius away from it.
    const Vector3 end = agent.transform().position();
    EXPECT_TRUE(end.x < 7.5f || end.z > 12.5f || end.z < 7.5f) << end.x << ", " << end.z;
    // 2.5 m to the wall's outer face plus 0.5 m for the agent gives the 3.0.
    EXPECT_NEAR(Flat(end, {10, 0, 10}), 3.0f, 0.4f);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
}

TEST_F(NavMeshAgentTest, RefusesDestinationsOffTheMeshAndKeepsItsPath) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step();
    // The capture starts after the valid destination is set, so the count below covers just the
    // two refusals.
    eng::LogCapture log;
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent.SetDestination({NAN, 0, 0}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("(100, 0, 100) is off the nav mesh"));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.destination().x, 12, 0.2f);
    // A destination a little beside the mesh snaps onto it.
    EXPECT_TRUE(agent.SetDestination({14.8f, 1, -8}));
    // The stored destination is the snapped point, not the 14.8 that was asked for.
    EXPECT_LT(agent.destination().x, 14.6f);
}

TEST_F(NavMeshAgentTest, StopsAndResumesOnItsPath) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step(50);
    agent.Stop();
    world_.Step(50);
    EXPECT_LT(agent.velocity().magnitude(), 0.01f);
    const Vector3 held = agent.transform().position();
    world_.Step(20);
    EXPECT_LT(Flat(agent.transform().position(), held), 0.01f);
    // Stop keeps the path, which is why Resume needs no new SetDestination.
    EXPECT_TRUE(agent.hasPath());
    agent.Resume();
    ASSERT_TRUE(Arrive(agent));
    EXPECT_NEAR(agent.transform().position().x, 12, 0.1f);
}

TEST_F(NavMeshAgentTest, SteersOnlyWhenTheGameMovesTheObject) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    agent.SetUpdatePosition(false);
    agent.SetUpdateRotation(false);
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step(30);
    EXPECT_EQ(agent.transform().position(), Vector3(-12, 0, -8));
    // With position updates off, the agent's simulation still advances nextPosition while the
    // transform stays put.
    EXPECT_GT(agent.nextPosition().x, -11.5f);
    EXPECT_GT(agent.desiredVelocity().x, 1);

    // Game code moves the object part of the way and tells the agent where it went.
    agent.transform().SetPosition({-10, 0, -8});
    // This comes before position updates are switched back on, so the agent carries on from x =
    // -10 rather than from wherever its own simulation had got to.
    agent.SetNextPosition(agent.transform().position());
    EXPECT_NEAR(agent.nextPosition().x, -10, 0.05f);
    agent.SetUpdatePosition(true);
    ASSERT_TRUE(Arrive(agent));
    EXPECT_NEAR(agent.transform().position().x, 12, 0.1f);
}

TEST_F(NavMeshAgentTest, WarpsOntoTheMeshAndRefusesPointsFarFromIt) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step();
    // The point is 1 above the floor; the warp puts the agent down at mesh height and drops its
    // path.
    EXPECT_TRUE(agent.Warp({5, 1, 5}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(agent.transform().position().x, 5, 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.2f);
    eng::LogCapture log;
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_NEAR(agent.transform().position().x, 5, 0.01f);
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItWalks) {
    NavMeshAgent& agent = MakeAgent({-12, 0, -8});
    ASSERT_TRUE(agent.SetDestination({12, 0, -8}));
    world_.Step(60);
    const Vector3 forward = agent.transform().forward();
    // The x part of the forward vector is the cosine of its angle to +X, so 0.95 allows about 18
    // degrees.
    EXPECT_GT(forward.x, 0.95f);
}

}  // namespace
