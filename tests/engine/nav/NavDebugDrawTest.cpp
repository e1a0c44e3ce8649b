/*
 * Checks the lines that nav debug drawing emits, told apart by colour. The fixture switches the
 * drawing on and registers a render-phase system that copies the frame's segments, so a test
 * bakes, steps the world and then inspects the copy. One test covers the mesh outline, the other
 * an agent's path and steering marker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavDebugDraw.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/Navigation.h"
#include "engine/render/DebugLines.h"
#include "support/NavGeometry.h"
#include "support/TestWorld.h"

namespace {

using eng::Color;
using eng::DebugLines;
using eng::NavDebugDraw;
using eng::Vector3;

// Compares without tolerance, so a segment counts only if it carries the constant's colour
// unchanged.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class NavDebugDrawTest : public ::testing::Test {
protected:
    NavDebugDrawTest() {
        // The copy is taken during the frame and replaced each time, so drawn_ holds the latest
        // frame's segments and is stale until the next Step.
        world_.world().AddSystem(eng::FramePhase::Render,
                                 [this] { drawn_ = world_.world().Service<DebugLines>().segments(); });
        world_.world().Service<NavDebugDraw>().SetEnabled(true);
    }
    std::vector<DebugLines::Segment> Drawn(Color color) const {
        std::vector<DebugLines::Segment> found;
        for (const auto& s : drawn_) {
            if (Same(s.color, color))
                found.push_back(s);
        }
        return found;
    }

    test::TestWorld world_;
    std::vector<DebugLines::Segment> drawn_;
};

TEST_F(NavDebugDrawTest, ABakedFloorShowsItsPolygonEdgesWithTheBorderAtItsRim) {
    world_.Step();
    EXPECT_TRUE(drawn_.empty()) << "no nav mesh, nothing to draw";
    ASSERT_TRUE(world_.world().Service<eng::Navigation>().Bake(test::Floor(10), {}));
    world_.Step();
    const auto border = Drawn(NavDebugDraw::kBorderColor);
    ASSERT_GE(border.size(), 4u);
    float around = 0;
    for (const auto& s : border) {
        around += Vector3::Distance(s.a, s.b);
        for (const Vector3& p : {s.a, s.b}) {
            EXPECT_NEAR(p.y, 0, 0.5f);
            // The rim runs round the floor, an agent's radius in from its edge.
            EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), 4.0f);
            EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 5.0f);
        }
    }
    // Each side of the rim must be longer than 8, as its corners lie more than 4 from the centre:
    // 4 * 8 = 32 in all.
    EXPECT_GT(around, 4 * 8.0f);
    // There are no agents here, so border and inner edges together must account for every segment
    // drawn.
    EXPECT_EQ(Drawn(NavDebugDraw::kEdgeColor).size() + border.size(), drawn_.size());
}

TEST_F(NavDebugDrawTest, AnAgentShowsItsPathFromWhereItStandsAndItsSteeringTarget) {
    ASSERT_TRUE(world_.world().Service<eng::Navigation>().Bake(test::Arena(), {}));
    eng::GameObject& object = eng::GameObject::Create("Walker");
    object.transform().SetPosition({0, 0, -8});
    auto& agent = object.AddComponent<eng::NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    world_.Step(2);
    ASSERT_TRUE(agent.hasPath());
    const auto path = Drawn(NavDebugDraw::kPathColor);
    ASSERT_FALSE(path.empty());
    // The line starts at the agent's simulated position and its first segment ends at the corner
    // being steered for, so this segment follows the agent as it walks.
    EXPECT_LT(Vector3::Distance(path.front().a, agent.nextPosition()), 0.01f);
    EXPECT_LT(Vector3::Distance(path.front().b, agent.steeringTarget()), 0.01f);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].a, path[i - 1].b) << "one joined line";
    const auto target = Drawn(NavDebugDraw::kTargetColor);
    // The marker is a single upright segment that stands on the steering target and rises by
    // kMarkerHeight.
    ASSERT_EQ(target.size(), 1u);
    EXPECT_LT(Vector3::Distance(target[0].a, agent.steeringTarget()), 0.01f);
    EXPECT_NEAR(target[0].b.y - target[0].a.y, NavDebugDraw::kMarkerHeight, 1e-5f);
}

}  // namespace
