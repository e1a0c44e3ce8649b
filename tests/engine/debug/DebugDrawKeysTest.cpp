/*
 * Scripts key presses and releases over six frames of a test world and checks after each frame
 * whether the physics and navigation debug views are enabled. A press flips the view of its own
 * key, while releases and the other key leave it as it was.
 */
#include <gtest/gtest.h>

#include "engine/debug/DebugDrawKeys.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavDebugDraw.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "support/TestWorld.h"

namespace {

TEST(DebugDrawKeys, EachPressOfItsKeySwitchesItsView) {
    test::TestWorld world;
    eng::World& w = world.world();
    w.Service<eng::DebugDrawKeys>();
    auto& script = w.Service<eng::ScriptedInput>();
    using eng::InputEvent;
    script.At(2, InputEvent::KeyDown(eng::DebugDrawKeys::kPhysicsKey));
    script.At(3, InputEvent::KeyUp(eng::DebugDrawKeys::kPhysicsKey));
    script.At(4, InputEvent::KeyDown(eng::DebugDrawKeys::kNavigationKey));
    script.At(5, InputEvent::KeyUp(eng::DebugDrawKeys::kNavigationKey));
    script.At(6, InputEvent::KeyDown(eng::DebugDrawKeys::kPhysicsKey));
    struct Expected {
        bool physics;
        bool navigation;
    };
    // Row i is checked after frame i + 1. The press at frame 2 first shows in the second row, and
    // the second physics press at frame 6 turns that view off in the last.
    const Expected afterFrame[] = {{false, false}, {true, false}, {true, false},
                                   {true, true},   {true, true},  {false, true}};
    for (const Expected& expected : afterFrame) {
        world.Step();
        const auto frame = w.clock().frameCount();
        EXPECT_EQ(w.Service<eng::PhysicsDebugDraw>().enabled(), expected.physics) << "frame " << frame;
        EXPECT_EQ(w.Service<eng::NavDebugDraw>().enabled(), expected.navigation) << "frame " << frame;
    }
}

}  // namespace
