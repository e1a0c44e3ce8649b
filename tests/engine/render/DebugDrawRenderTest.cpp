#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/render/DebugLines.h"
#include "support/OffscreenRender.h"
#include "support/PhysicsScene.h"

namespace {

using eng::Color;
using eng::PhysicsDebugDraw;

bool Near(Color a, Color b) {
    constexpr float kTolerance = 0.02f;
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
           std::abs(a.b - b.b) < kTolerance;
}

class DebugDrawRender : public test::OffscreenRender {
protected:
    /// Pixels of the last frame that show `color`.
    int PixelsOf(Color color) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) n += Near(Pixel(x, y), color) ? 1 : 0;
        }
        return n;
    }
};

// A trigger box in front of the camera, inside a solid cube of another colour: its wireframe shows
// over the cube, in the trigger colour, only while physics drawing is on.
TEST_F(DebugDrawRender, AColliderShowsAsLinesOfItsColourOverTheScene) {
    AddCamera({0, 0, -6}, {0, 0, 0}).SetClear(eng::CameraClear::SolidColor);
    AddSun({50, 30, 0});
    eng::Material material;
    material.color = Color::blue;
    AddMesh("Cube", {0, 0, 0}, {2.5f, 2.5f, 2.5f}, material);
    test::MakeBox("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);

    Render();
    EXPECT_EQ(PixelsOf(PhysicsDebugDraw::kTriggerColor), 0);

    world_->world().Service<PhysicsDebugDraw>().SetEnabled(true);
    Render();
    // The front face's four edges alone cross the frame's middle row and column.
    EXPECT_GT(PixelsOf(PhysicsDebugDraw::kTriggerColor), 40);
    int onMiddleRow = 0;
    for (int x = 0; x < kWidth; ++x)
        onMiddleRow += Near(Pixel(x, kHeight / 2), PhysicsDebugDraw::kTriggerColor);
    EXPECT_GE(onMiddleRow, 2) << "the box's left and right sides";
    EXPECT_GT(renderer_->stats().drawCalls, 0);

    world_->world().Service<PhysicsDebugDraw>().SetEnabled(false);
    Render();
    EXPECT_EQ(PixelsOf(PhysicsDebugDraw::kTriggerColor), 0);
}

}  // namespace
