#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

TEST(WorldSystems, ASystemMayRemoveItselfAndAddOthersWhileItsPhaseRuns) {
    test::TestWorld tw;
    eng::World& world = tw.world();
    std::vector<std::string> ran;
    std::uint64_t once = 0;
    // Captures too large for the function's inline storage, read after the removal.
    const std::string label = "a one-shot system that registers its follower";
    once = world.AddSystem(eng::FramePhase::AfterUpdate, [&world, &ran, &once, label] {
        world.RemoveSystem(once);
        world.AddSystem(eng::FramePhase::AfterUpdate, [&ran] { ran.push_back("follower"); });
        ran.push_back(label);
    });
    world.AddSystem(eng::FramePhase::AfterUpdate, [&ran] { ran.push_back("steady"); });
    tw.Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{label, "steady", "follower", "steady", "follower"}));
}

}  // namespace
