/*
 * Checks the segments that debug shapes leave in the DebugLines service: their number, colour,
 * position and lifetime. Shapes are drawn into a per-world list, which the tests read back through
 * segments(). The list empties when a frame ends, so a test that looks at shapes directly does so
 * before stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/render/DebugLines.h"
#include "support/TestWorld.h"

namespace {

using eng::Color;
using eng::DebugLines;
using eng::Vector3;

float Length(const DebugLines::Segment& s) {
    return Vector3::Distance(s.a, s.b);
}

TEST(DebugLines, EachShapeAddsItsSegmentsInItsColour) {
    struct Case {
        std::string name;
        std::function<void(DebugLines&)> draw;
        std::size_t segments;
    };
    const Color c{0.25f, 0.5f, 0.75f, 1};
    const std::vector<Case> cases = {
        {"line",
         [&](DebugLines& l) {
             l.DrawLine({0, 0, 0}, {1, 2, 3}, c);
         },
         1},
        {"box",
         [&](DebugLines& l) {
             l.DrawBox({1, 2, 3}, eng::Quaternion::Euler(10, 20, 30), {1, 2, 3}, c);
         },
         12},
        {"sphere",
         [&](DebugLines& l) {
             l.DrawSphere({0, 1, 0}, 2, c);
         },
         3 * DebugLines::kCircleSegments},
        {"capsule",
         [&](DebugLines& l) {
             l.DrawCapsule({0, 0, 0}, {0, 2, 0}, 0.5f, c);
         },
         4 + 4 * DebugLines::kCircleSegments},
    };
    for (const Case& one : cases) {
        // A new world for each case starts with an empty list, so the count belongs to this shape
        // alone.
        test::TestWorld world;
        DebugLines& lines = world.world().Service<DebugLines>();
        one.draw(lines);
        ASSERT_EQ(lines.segments().size(), one.segments) << one.name;
        for (const auto& s : lines.segments()) {
            EXPECT_EQ(s.color.r, c.r) << one.name;
            EXPECT_EQ(s.color.b, c.b) << one.name;
        }
    }
}

TEST(DebugLines, ShapesLieOnTheirSurfaces) {
    test::TestWorld world;
    DebugLines& lines = world.world().Service<DebugLines>();
    // A turned box has four edges of each of its three lengths.
    lines.DrawBox({1, 2, 3}, eng::Quaternion::Euler(10, 20, 30), {0.5f, 1, 1.5f}, Color::white);
    std::map<int, int> edgesOfLength;
    // Lengths become whole tenths, so rounding error cannot split one length over several keys.
    // Half extents of 0.5, 1 and 1.5 give edges of 1, 2 and 3, hence keys 10, 20 and 30.
    for (const auto& s : lines.segments()) ++edgesOfLength[static_cast<int>(std::lround(Length(s) * 10))];
    EXPECT_EQ(edgesOfLength, (std::map<int, int>{{10, 4}, {20, 4}, {30, 4}}));

    // Without this the box's edges would be measured as part of the sphere.
    lines.Clear();
    lines.DrawSphere({0, 1, 0}, 2, Color::white);
    // Only the end points lie on the sphere; the straight line between them cuts just inside it.
    for (const auto& s : lines.segments()) {
        EXPECT_NEAR(Vector3::Distance(s.a, {0, 1, 0}), 2, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(s.b, {0, 1, 0}), 2, 1e-4f);
    }

    // Every point of a capsule is its radius away from the segment between its end centres.
    lines.Clear();
    lines.DrawCapsule({0, 0, 0}, {0, 2, 0}, 0.5f, Color::white);
    for (const auto& s : lines.segments()) {
        for (const Vector3& p : {s.a, s.b}) {
            // Clamping y finds the closest point on the centre line: a cap point at y 2.5 is
            // measured from y 2, while one on the side at y 1 is measured straight across.
            const Vector3 nearest{0, std::clamp(p.y, 0.0f, 2.0f), 0};
            EXPECT_NEAR(Vector3::Distance(p, nearest), 0.5f, 1e-4f);
        }
    }
}

TEST(DebugLines, SegmentsLastUntilTheEndOfTheirFrame) {
    test::TestWorld world;
    DebugLines& lines = world.world().Service<DebugLines>();
    std::size_t seenAtRender = 0;
    // Added before the system that draws, yet it must see the line: the phase decides the order,
    // with Animation running ahead of Render.
    world.world().AddSystem(eng::FramePhase::Render, [&] { seenAtRender = lines.segments().size(); });
    world.world().AddSystem(eng::FramePhase::Animation, [&] {
        lines.DrawLine({0, 0, 0}, {0, 1, 0}, Color::red);
    });
    world.Step();
    EXPECT_EQ(seenAtRender, 1u);
    EXPECT_TRUE(lines.segments().empty());
    // One line is drawn in each frame, so a list that was never emptied would show 3 by now.
    world.Step(2);
    EXPECT_EQ(seenAtRender, 1u) << "each frame starts empty";
}

TEST(DebugLines, AFrameHoldsUpToItsCapAndCountsWhatItDrops) {
    test::TestWorld world;
    DebugLines& lines = world.world().Service<DebugLines>();
    // Filling the list exactly to its cap must not drop anything yet.
    for (std::size_t i = 0; i < DebugLines::kMaxSegments; ++i)
        lines.DrawLine({0, 0, 0}, {1, 0, 0}, Color::red);
    EXPECT_EQ(lines.dropped(), 0u);
    // The list is full, so all 12 edges of the box are dropped, and the count goes up by segments
    // rather than by shapes.
    lines.DrawBox({0, 0, 0}, eng::Quaternion::identity, {1, 1, 1}, Color::red);
    EXPECT_EQ(lines.segments().size(), DebugLines::kMaxSegments);
    EXPECT_EQ(lines.dropped(), 12u);
    // The end of a frame resets the dropped count together with the list.
    world.Step();
    EXPECT_TRUE(lines.segments().empty());
    EXPECT_EQ(lines.dropped(), 0u);
}

}  // namespace
