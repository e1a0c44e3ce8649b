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
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
