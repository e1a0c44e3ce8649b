/*
 * Checks the random number generator with fixed seeds, so the statistical tests give the same
 * result on each run with the same generator code. Determinism is tested by running two generators
 * through identical calls and comparing outputs; because each draw advances the state, both sides
 * must make the same calls in the same order. The remaining tests draw many samples and check
 * bounds, frequencies or averages. ASSERT macros inside the loops end a test at the first bad
 * sample.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/math/Random.h"
#include "engine/core/math/RandomGenerator.h"

namespace {

using eng::Quaternion;
using eng::Random;
using eng::RandomGenerator;
using eng::Vector2;
using eng::Vector3;

// Takes the generator by reference, so the caller's sequence moves on by count draws.
std::vector<uint32_t> Draw(RandomGenerator& generator, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(generator.NextUInt());
    }
    return values;
}

TEST(RandomGenerator, SameSeedGivesSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    EXPECT_EQ(Draw(a, 100), Draw(b, 100));

    RandomGenerator other(43);
    RandomGenerator fresh(42);
    EXPECT_NE(Draw(other, 100), Draw(fresh, 100));

    // Both generators are already 100 draws in, so this also shows that reseeding discards the old
    // position. Mixing call kinds catches state that one of them leaves different.
    a.InitState(42);
    b.InitState(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.Range(-1000, 1000), b.Range(-1000, 1000));
        ASSERT_EQ(a.Value(), b.Value());
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
    }
}

TEST(RandomGenerator, CopyContinuesTheSameSequence) {
    RandomGenerator original(9);
    // Moves the state away from its seeded start, so a copy that merely restarted from the seed
    // would fail.
    Draw(original, 17);
    RandomGenerator saved = original;
    EXPECT_EQ(Draw(original, 20), Draw(saved, 20));
}

TEST(RandomGenerator, ZeroSeedIsUsable) {
    RandomGenerator generator(0);
    const std::vector<uint32_t> values = Draw(generator, 8);
    EXPECT_NE(values[0], values[1]);
    // The OR is zero only when all three values are zero.
    EXPECT_NE(values[0] | values[1] | values[2], 0u);
}

TEST(Random, StaticsForwardToOneSharedGenerator) {
    Random::InitState(2024);
    RandomGenerator reference(2024);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
        ASSERT_EQ(Random::Range(-2.0f, 2.0f), reference.Range(-2.0f, 2.0f));
        ASSERT_EQ(Random::InsideUnitCircle(), reference.InsideUnitCircle());
    }
    // Matches only if the statics advanced this same generator during the loop.
    EXPECT_EQ(Random::Global().NextUInt(), reference.NextUInt());
    Random::InitState(2024);
    reference.InitState(2024);
    EXPECT_EQ(Random::Value(), reference.Value());
}

TEST(RandomGenerator, IntRangeCoversLowerBoundAndNeverUpper) {
    RandomGenerator generator(7);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int value = generator.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        // Maps -3..3 to indices 0..6; the asserts above keep the index in bounds.
        ++counts[value + 3];
    }
    for (int count : counts) {
        // 70000 draws over 7 values average 10000 each, with a standard deviation near 93.
        EXPECT_NEAR(count, 10000, 600);  // every value, including -3, drawn about equally often
    }
}

TEST(RandomGenerator, IntRangeEdgeCases) {
    RandomGenerator generator(3);
    EXPECT_EQ(generator.Range(5, 5), 5);
    // With reversed bounds the int overload returns its first argument.
    EXPECT_EQ(generator.Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(generator.Range(8, 9), 8);
        // The width, 2^32 - 1, does not fit in a signed int.
        const int wide = generator.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        const int wide = generator.Range(INT_MIN, INT_MAX);
        sawNegative |= wide < 0;
        sawPositive |= wide > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomGenerator, FloatRangeStaysWithinInclusiveBounds) {
    RandomGenerator generator(11);
    // Both start beyond the opposite end of the range, so the first sample replaces them.
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 20000; ++i) {
        const float value = generator.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        const float reversed = generator.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        const float unit = generator.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_LT(lowest, -1.49f);
    EXPECT_GT(highest, 2.49f);
    EXPECT_EQ(generator.Range(5.0f, 5.0f), 5.0f);
    // The width, 6e38, exceeds the largest float, about 3.4e38.
    EXPECT_LE(generator.Range(-3e38f, 3e38f), 3e38f);  // no overflow to infinity
}

TEST(RandomGenerator, ShapesAreInsideOrOnTheirSurfaces) {
    RandomGenerator generator(5);
    Vector3 sphereSum;
    Vector3 directionSum;
    for (int i = 0; i < 5000; ++i) {
        const Vector3 inside = generator.InsideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        sphereSum += inside;
        const Vector2 disc = generator.InsideUnitCircle();
        ASSERT_LE(disc.sqrMagnitude(), 1.0f);
        const Vector3 direction = generator.OnUnitSphere();
        ASSERT_NEAR(direction.magnitude(), 1.0f, 1e-5f);
        directionSum += direction;
        const Quaternion rotation = generator.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(rotation, rotation), 1.0f, 1e-5f);
    }
    // Centred: a biased mapping (e.g. towards the cube's corners or one hemisphere) shows here.
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.03f);
    // Looser than the bound above because unit-length vectors scatter more: their mean is
    // typically off by about 0.014, against 0.011 for points filling the ball.
    EXPECT_LT((directionSum / 5000.0f).magnitude(), 0.04f);
}

}  // namespace
