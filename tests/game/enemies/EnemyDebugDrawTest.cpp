#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DebugLines.h"
#include "game/enemies/EnemyDebugDraw.h"
#include "support/EnemyScene.h"

namespace {

using eng::DebugLines;
using eng::Vector3;
using Kelvane::EnemyBehaviour;
using Kelvane::EnemyDebugDraw;

bool Same(eng::Color a, eng::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class EnemyDebugDrawTest : public test::EnemyScene {
protected:
    EnemyDebugDrawTest() {
        tw.world().AddSystem(eng::FramePhase::Render,
                             [this] { drawn_ = tw.world().Service<DebugLines>().segments(); });
    }
    std::vector<DebugLines::Segment> Drawn(eng::Color color) const {
        std::vector<DebugLines::Segment> found;
        for (const auto& s : drawn_) {
            if (Same(s.color, color))
                found.push_back(s);
        }
        return found;
    }

    std::vector<DebugLines::Segment> drawn_;
};

// A soldier shooting at the player shows its cone in the engaged colour, reaching its attack
// radius at its fov each side, and a line from its eyes to its aim point on the player; a patrol
// shows its way to its next waypoint. Nothing is drawn until the view is switched on.
TEST_F(EnemyDebugDrawTest, ShowsTheConeTheAimAndThePath) {
    Bake();
    ArmedPlayer({0, 0, 0});
    EnemyBehaviour& shooter = Soldier({0, 0, 16}, 180);
    shooter.InnerAttackRadius = 20;
    SoldierOptions patrol;
    patrol.waypoints = {{20, 0, -10}, {20, 0, 10}};
    EnemyBehaviour& walker = Soldier({20, 0, 0}, 90, patrol);
    ASSERT_TRUE(StepUntilState(shooter, "Attack", 5));
    tw.Step(20);
    EXPECT_TRUE(drawn_.empty());

    tw.world().Service<EnemyDebugDraw>().SetEnabled(true);
    tw.Step();
    const Vector3 eyes = shooter.VisionSettings.VisionPosition->position();
    const auto cone = Drawn(EnemyDebugDraw::kSeenColor);
    int edges = 0;
    for (const auto& s : cone) {
        if (Vector3::Distance(s.a, eyes) > 1e-3f)
            continue;
        ++edges;
        EXPECT_NEAR(Vector3::Distance(s.a, s.b), 20, 1e-3f);
        // The soldier faces -Z: each edge stands 80 degrees off it.
        const Vector3 along = (s.b - s.a).normalized();
        EXPECT_NEAR(std::acos(-along.z) * 180 / 3.14159265f, shooter.VisionSettings.fov, 0.5f);
    }
    EXPECT_EQ(edges, 2);
    const Vector3 aim = EnemyBehaviour::EnemyBehaviourDebugFriend(shooter).AimPoint();
    EXPECT_LT(Vector3::Distance(aim, {0, 1, 0}), 1.5f) << "the aim point is on the player";
    bool aimLine = false;
    for (const auto& s : Drawn(EnemyDebugDraw::kAimColor))
        aimLine |= Vector3::Distance(s.a, eyes) < 1e-3f && Vector3::Distance(s.b, aim) < 1e-3f;
    EXPECT_TRUE(aimLine);

    ASSERT_EQ(State(walker), "Patrol");
    const auto path = Drawn(EnemyDebugDraw::kPathColor);
    bool fromWalker = false;
    for (const auto& s : path) fromWalker |= Vector3::Distance(s.a, walker.transform().position()) < 0.1f;
    EXPECT_TRUE(fromWalker);
    EXPECT_EQ(Drawn(EnemyDebugDraw::kConeColor).size(), 14u) << "the patrol's cone: two edges and the arc";
}

}  // namespace
