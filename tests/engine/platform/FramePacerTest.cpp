#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using eng::FramePacer;
using namespace std::chrono_literals;

const FramePacer::Clock::time_point kStart{1s};

TEST(FramePacer, FramesAreDueOnePeriodApartAtTheRateOfTheirFrame) {
    FramePacer pacer(kStart);
    EXPECT_EQ(pacer.FrameEnded(50, kStart + 5ms), kStart + 20ms);
    EXPECT_EQ(pacer.FrameEnded(50, kStart + 21ms), kStart + 40ms) << "a late wake-up is made up";
    // A new target applies from the next frame on.
    EXPECT_EQ(pacer.FrameEnded(25, kStart + 45ms), kStart + 80ms);
    EXPECT_EQ(pacer.FrameEnded(100, kStart + 81ms), kStart + 90ms);
}

TEST(FramePacer, ALateFrameWaitsForNothingAndTheNextCountsFromIt) {
    FramePacer pacer(kStart);
    EXPECT_EQ(pacer.FrameEnded(50, kStart + 70ms), std::nullopt);
    EXPECT_EQ(pacer.FrameEnded(50, kStart + 75ms), kStart + 90ms) << "no burst of frames to catch up";
}

TEST(FramePacer, NoTargetMeansNoWaitAndAlsoNoDebtAfterwards) {
    FramePacer pacer(kStart);
    EXPECT_EQ(pacer.FrameEnded(-1, kStart + 1ms), std::nullopt);
    EXPECT_EQ(pacer.FrameEnded(0, kStart + 500ms), std::nullopt);
    EXPECT_EQ(pacer.FrameEnded(10, kStart + 501ms), kStart + 600ms);
}

}  // namespace
