/*
 * Checks the gain and direction worked out for a source from the listener's pose, the source's
 * position and a blend from 0 (flat) to 1 (fully spatial).
 */
#include "engine/audio/detail/SpatialMix.h"

#include <gtest/gtest.h>

namespace {

using eng::Quaternion;
using eng::Vector3;
using eng::detail::ListenerPose;
using eng::detail::SpatialMix;

TEST(SpatialMix, ThreeDSoundsFadeByInverseDistanceBetweenMinAndMax) {
    const ListenerPose at{{10, 0, 0}, Quaternion::identity};
    // With minimum 2 and maximum 20, distance 1 gives full gain, 8 gives 2 / 8 = 0.25, and 40
    // counts as 20, giving 0.1. A blend of 0.5 lies halfway between 1 and 0.1, at 0.55.
    EXPECT_FLOAT_EQ(SpatialMix::Gain(at, {11, 0, 0}, 1, 2, 20), 1);
    EXPECT_FLOAT_EQ(SpatialMix::Gain(at, {18, 0, 0}, 1, 2, 20), 0.25f);
    EXPECT_FLOAT_EQ(SpatialMix::Gain(at, {50, 0, 0}, 1, 2, 20), 0.1f);
    EXPECT_FLOAT_EQ(SpatialMix::Gain(at, {50, 0, 0}, 0, 2, 20), 1);
    EXPECT_FLOAT_EQ(SpatialMix::Gain(at, {50, 0, 0}, 0.5f, 2, 20), 0.55f);
}

float Apart(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}

TEST(SpatialMix, DirectionTurnsFromAheadOfTheListenerToTheSource) {
    const ListenerPose turned{{0, 0, 0}, Quaternion::Euler(0, 90, 0)};  // facing +X
    const Vector3 source{0, 0, 5};                                      // to its left
    EXPECT_LT(Apart(SpatialMix::Direction(turned, source, 0), {1, 0, 0}), 1e-5f);
    EXPECT_LT(Apart(SpatialMix::Direction(turned, source, 1), {0, 0, 1}), 1e-5f);
    // Halfway is still a unit vector; a plain average of the two directions would be only about
    // 0.71 long.
    const Vector3 half = SpatialMix::Direction(turned, source, 0.5f);
    EXPECT_NEAR(half.x, half.z, 1e-4f);
    EXPECT_NEAR(half.magnitude(), 1, 1e-4f);
    // A source at the listener's own position has no direction, so straight ahead is expected.
    EXPECT_LT(Apart(SpatialMix::Direction(turned, Vector3::zero, 1), {1, 0, 0}), 1e-5f);
}

}  // namespace
