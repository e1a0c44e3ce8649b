#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace {

using eng::CommandLine;

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--scene", "Menu", "--frames", "100", "--seconds", "2.5",
                                  "--fixed-dt", "0.02", "--seed", "7", "--data-dir", "/tmp/x", "--validate"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->validate);
    EXPECT_EQ(cl->scene, "Menu");
    EXPECT_EQ(cl->frames, 100);
    EXPECT_EQ(cl->seconds, 2.5);
    EXPECT_EQ(cl->fixedDt, 0.02f);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
}

TEST(CommandLine, ParsesWindowScreenshotAndBenchmarkOptions) {
    std::string error;
    auto cl = CommandLine::Parse({"--width", "320", "--height", "4320", "--fullscreen", "--touch-ui",
                                  "--screenshot", "out/shot.png", "--benchmark", "render"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->width, 320);
    EXPECT_EQ(cl->height, 4320);
    EXPECT_TRUE(cl->fullscreen);
    EXPECT_TRUE(cl->touchUi);
    EXPECT_EQ(cl->screenshot, "out/shot.png");
    EXPECT_EQ(cl->benchmark, "render");
    auto defaults = CommandLine::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 1280);
    EXPECT_EQ(defaults->height, 720);
    EXPECT_FALSE(defaults->fullscreen);
    EXPECT_FALSE(defaults->touchUi);
    EXPECT_FALSE(defaults->agents);
    EXPECT_FALSE(defaults->bullets);

    // The crowd scenario's counts, given before or after the scenario, at their limits.
    auto crowd = CommandLine::Parse({"--agents", "512", "--benchmark", "crowd", "--bullets", "0"}, error);
    ASSERT_TRUE(crowd) << error;
    EXPECT_EQ(crowd->benchmark, "crowd");
    EXPECT_EQ(crowd->agents, 512);
    EXPECT_EQ(crowd->bullets, 0);
    auto soldiers =
        CommandLine::Parse({"--benchmark", "soldiers", "--agents", "3", "--bullets", "20"}, error);
    ASSERT_TRUE(soldiers) << error;
    EXPECT_EQ(soldiers->benchmark, "soldiers");
    EXPECT_EQ(soldiers->agents, 3);
    EXPECT_EQ(soldiers->bullets, 20);
}

TEST(CommandLine, ParsesTheDebugViews) {
    struct Case {
        const char* views;
        bool physics;
        bool navigation;
        bool ai;
    };
    for (const Case& c :
         {Case{"physics", true, false, false}, Case{"nav", false, true, false},
          Case{"ai", false, false, true}, Case{"physics,nav", true, true, false},
          Case{"nav,physics,nav", true, true, false}, Case{"ai,physics", true, false, true}}) {
        std::string error;
        auto cl = CommandLine::Parse({"--debug-draw", c.views}, error);
        ASSERT_TRUE(cl) << c.views << ": " << error;
        EXPECT_EQ(cl->debugDrawPhysics, c.physics) << c.views;
        EXPECT_EQ(cl->debugDrawNavigation, c.navigation) << c.views;
        EXPECT_EQ(cl->debugDrawAI, c.ai) << c.views;
    }
    std::string error;
    auto defaults = CommandLine::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->debugDrawPhysics);
    EXPECT_FALSE(defaults->debugDrawNavigation);
    EXPECT_FALSE(defaults->debugDrawAI);
}

TEST(CommandLine, RejectsBadValuesWithOneClearLine) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs a frame time above 0"},
        {{"--fixed-dt", "5"}, "--fixed-dt needs a frame time above 0"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--width", "319"}, "--width needs a whole number of pixels from 320 to 7680, not \"319\""},
        {{"--width", "wide"}, "--width needs a whole number of pixels from 320 to 7680"},
        {{"--height", "4321"}, "--height needs a whole number of pixels from 240 to 4320, not \"4321\""},
        {{"--height", "-720"}, "--height needs a whole number of pixels from 240 to 4320"},
        {{"--screenshot", "shot.jpg"}, "--screenshot needs a file name ending in .png"},
        {{"--benchmark", "city"},
         "--benchmark knows the scenarios \"render\", \"crowd\" and \"soldiers\", not \"city\""},
        {{"--benchmark", "crowd", "--agents", "0"}, "--agents needs a whole number from 1 to 512, not \"0\""},
        {{"--benchmark", "crowd", "--agents", "513"}, "--agents needs a whole number from 1 to 512"},
        {{"--benchmark", "crowd", "--agents", "lots"}, "--agents needs a whole number from 1 to 512"},
        {{"--benchmark", "crowd", "--bullets", "-1"}, "--bullets needs a whole number from 0 to 100000"},
        {{"--benchmark", "crowd", "--bullets", "100001"}, "--bullets needs a whole number from 0 to 100000"},
        {{"--benchmark", "crowd", "--bullets"}, "--bullets needs a value"},
        {{"--agents", "5"}, "--agents is a setting of --benchmark crowd or soldiers"},
        {{"--benchmark", "render", "--bullets", "5"},
         "--bullets is a setting of --benchmark crowd or soldiers"},
        {{"--debug-draw"}, "--debug-draw needs a value"},
        {{"--debug-draw", "physics,audio"},
         "--debug-draw knows the views \"physics\", \"nav\" and \"ai\" (comma-separated), not \"audio\""},
        {{"--debug-draw", "nav,"},
         "--debug-draw knows the views \"physics\", \"nav\" and \"ai\" (comma-separated), not \"\""},
        {{"--debug-draw", "Physics"}, "not \"Physics\""},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
