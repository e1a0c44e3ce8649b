/*
 * Checks how the clock turns frame lengths into game time, unscaled time and a number of fixed
 * steps. A frame starts with BeginFrame, then BeginFixedStep is called until it returns false,
 * with an EndFixedStep after each success.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world/Clock.h"

namespace {

std::vector<int> FixedStepsPerFrame(eng::Clock& clock, double frameSeconds, int frames) {
    std::vector<int> steps;
    for (int f = 0; f < frames; ++f) {
        clock.BeginFrame(frameSeconds);
        int n = 0;
        while (clock.BeginFixedStep()) {
            ++n;
            clock.EndFixedStep();
        }
        steps.push_back(n);
    }
    return steps;
}

TEST(Clock, FixedStepsFollowTheAccumulator) {
    eng::Clock clock;
    // With steps of 0.02 s, the first 0.05 s frame makes two and leaves 0.01 s. The second then
    // has 0.06 s and makes three, and the pattern repeats.
    EXPECT_EQ(FixedStepsPerFrame(clock, 0.05, 4), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_NEAR(clock.fixedTime(), 0.2f, 1e-6);
    EXPECT_NEAR(clock.time(), 0.2f, 1e-6);

    eng::Clock exact;
    // Rounding must not build up over 50 frames into one with no step or with two.
    EXPECT_EQ(FixedStepsPerFrame(exact, 0.02, 50), std::vector<int>(50, 1));
}

TEST(Clock, TimeScaleScalesGameTimeAndFixedSteps) {
    eng::Clock clock;
    clock.timeScale = 0;
    EXPECT_EQ(FixedStepsPerFrame(clock, 0.1, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(clock.time(), 0.0f);
    EXPECT_NEAR(clock.unscaledTime(), 0.3f, 1e-6);
    clock.timeScale = 0.5f;
    clock.BeginFrame(0.1);
    EXPECT_NEAR(clock.deltaTime(), 0.05f, 1e-7);
    EXPECT_NEAR(clock.unscaledDeltaTime(), 0.1f, 1e-7);
}

TEST(Clock, LongFramesAreClampedButCaptureStepsAreNot) {
    eng::Clock clock;
    clock.BeginFrame(5.0);
    EXPECT_NEAR(clock.unscaledDeltaTime(), clock.maximumDeltaTime, 1e-7);
    clock.BeginFrame(-1.0);
    EXPECT_EQ(clock.unscaledDeltaTime(), 0.0f);

    eng::Clock capture;
    capture.captureDeltaTime = 0.5f;
    // The capture step replaces the 0.001 s passed in.
    capture.BeginFrame(0.001);
    EXPECT_EQ(capture.unscaledDeltaTime(), 0.5f);
    EXPECT_EQ(capture.frameCount(), 1);
}

TEST(Clock, DeltaTimeInsideAFixedStepIsTheStep) {
    eng::Clock clock;
    clock.BeginFrame(0.05);
    ASSERT_TRUE(clock.BeginFixedStep());
    EXPECT_TRUE(clock.inFixedStep());
    EXPECT_EQ(clock.deltaTime(), clock.fixedDeltaTime);
    // Inside the step, time is that of the step, 0.02 s, and not the frame's 0.05 s.
    EXPECT_NEAR(clock.time(), 0.02f, 1e-7);
    clock.EndFixedStep();
    EXPECT_NEAR(clock.deltaTime(), 0.05f, 1e-7);
}

}  // namespace
