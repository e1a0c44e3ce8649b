#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/RandomGenerator.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace eng {

void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace eng

namespace {

using eng::Color;
using eng::Mathf;
using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;
using eng::Vector4;

constexpr float kTolerance = 1e-5f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: compares what the quaternions do, not their sign.
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// ---------------------------------------------------------------------------------------------------
// Axis conventions

TEST(AxisConventions, ConstantsAndCrossAreLeftHanded) {
    static_assert(Vector3::Cross(Vector3::forward, Vector3::right) == Vector3::up);
    static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    static_assert(-Vector3::forward == Vector3::back && -Vector3::right == Vector3::left);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
}

struct AxisCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerAxisTest, RotatesAxisOntoExpected) {
    const AxisCase& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Identities, EulerAxisTest,
                         ::testing::Values(
                             // Positive yaw turns forward to the right (clockwise from above).
                             AxisCase{{0, 90, 0}, Vector3::forward, Vector3::right},
                             AxisCase{{0, -90, 0}, Vector3::forward, Vector3::left},
                             AxisCase{{0, 180, 0}, Vector3::forward, Vector3::back},
                             // Positive pitch looks down.
                             AxisCase{{90, 0, 0}, Vector3::forward, Vector3::down},
                             AxisCase{{-90, 0, 0}, Vector3::forward, Vector3::up},
                             AxisCase{{90, 0, 0}, Vector3::up, Vector3::forward},
                             // Positive roll turns right towards up.
                             AxisCase{{0, 0, 90}, Vector3::right, Vector3::up},
                             AxisCase{{0, 0, 90}, Vector3::up, Vector3::left},
                             // Order: X before Y (pitching down, then yawing, still looks down) ...
                             AxisCase{{90, 90, 0}, Vector3::forward, Vector3::down},
                             // ... and Z before X (roll takes right to up, then pitch takes up to forward).
                             AxisCase{{90, 0, 90}, Vector3::right, Vector3::forward},
                             AxisCase{{0, 90, 90}, Vector3::right, Vector3::up}));

TEST(AxisConventions, HeadingOfAtan2MatchesYaw) {
    for (float yaw : {-170.0f, -45.0f, 0.0f, 30.0f, 120.0f}) {
        const Vector3 heading = Quaternion::Euler(0, yaw, 0) * Vector3::forward;
        EXPECT_NEAR(std::atan2(heading.x, heading.z) * Mathf::Rad2Deg, yaw, 1e-4f) << yaw;
    }
}

// ---------------------------------------------------------------------------------------------------
// Quaternion

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward)));
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
    Quaternion accumulated = yaw;
    accumulated *= pitch;
    EXPECT_TRUE(SameRotation(accumulated, yaw * pitch));
}

TEST(Quaternion, EulerRoundTripsThroughEulerAngles) {
    const std::vector<Vector3> table = {
        {0, 0, 0},   {10, 20, 30},     {-10, -20, -30}, {45, 180, 270},      {89.9f, 10, 20},
        {90, 30, 0}, {90, 30, 40},     {-90, 75, -15},  {270, 5, 5},         {180, 0, 0},
        {0, 0, 180}, {720, -400, 361}, {0.001f, 0, 0},  {-45, 359.9f, 0.5f},
    };
    for (const Vector3& angles : table) {
        SCOPED_TRACE(::testing::PrintToString(angles));
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(Quaternion, EulerAnglesRecoverInRangeAngles) {
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 370, 0).eulerAngles(), {0, 10, 0}, 1e-3f));
    // At pitch 90 only yaw - roll matters; it is reported as yaw.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 50, 20).eulerAngles(), {90, 30, 0}, 1e-2f));
}

TEST(Quaternion, EulerRoundTripsForRandomRotations) {
    eng::RandomGenerator random(1234);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = random.RotationUniform();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q)) << i;
    }
}

TEST(Quaternion, AngleAxisMatchesEulerPerAxis) {
    for (float angle : {-135.0f, -30.0f, 0.0f, 15.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(
            SameRotation(Quaternion::AngleAxis(angle, Vector3::right), Quaternion::Euler(angle, 0, 0)));
        EXPECT_TRUE(
            SameRotation(Quaternion::AngleAxis(angle, Vector3::up * 3.0f), Quaternion::Euler(0, angle, 0)));
        EXPECT_TRUE(
            SameRotation(Quaternion::AngleAxis(angle, Vector3::forward), Quaternion::Euler(0, 0, angle)));
    }
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, ToAngleAxisInvertsAngleAxis) {
    const Vector3 axis = Vector3(1, 2, -3).normalized();
    float angle = 0;
    Vector3 recovered;
    Quaternion::AngleAxis(70, axis).ToAngleAxis(angle, recovered);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(recovered, axis));

    Quaternion::identity.ToAngleAxis(angle, recovered);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(recovered, Vector3::right);
}

struct LookCase {
    Vector3 forward;
    Vector3 up;
};

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, MapsForwardAndKeepsUpInItsPlane) {
    const LookCase& c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 forward = c.forward.normalized();
    EXPECT_TRUE(Near(q * Vector3::forward, forward));
    EXPECT_TRUE(Near(q * Vector3::up, Vector3::ProjectOnPlane(c.up, forward).normalized()));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    LookCases, LookRotationTest,
    ::testing::Values(LookCase{Vector3::forward, Vector3::up}, LookCase{Vector3::right, Vector3::up},
                      LookCase{Vector3::back, Vector3::up}, LookCase{{3, -4, 5}, Vector3::up},
                      LookCase{{0, -1, 1}, Vector3::up}, LookCase{Vector3::forward, Vector3::right},
                      LookCase{{1, 1, 0}, {0, 2, 1}}, LookCase{{0.2f, -0.1f, -1}, {0.3f, 1, 0.1f}}));

TEST(Quaternion, LookRotationAgreesWithEuler) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::left), Quaternion::Euler(0, 0, 90)));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Looking straight along up: forward still lands where asked, by the shortest turn.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::right, Vector3::zero) * Vector3::forward, Vector3::right));
}

TEST(Quaternion, FromToRotationTurnsTheShortestWay) {
    const std::vector<std::pair<Vector3, Vector3>> table = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0.5f, 2}},   {{0, 0, 2}, {0, 0, 5}},
        {Vector3::forward, Vector3::back},  {Vector3::up, Vector3::down}, {{1, 1, 0}, {-1, -1, 0}},
        {Vector3::right, {1, 1e-4f, 0}},
    };
    for (const auto& [from, to] : table) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized()));
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 1e-3f);
    }
    // Half turns go round up when they can.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::back),
                             Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::FromToRotation(Vector3::zero, Vector3::up),
                                           Quaternion::identity));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 40, 0)), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-5f);
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_TRUE(q == negated);
    EXPECT_FALSE(Quaternion::IsExactlyEqual(q, negated));
    EXPECT_TRUE(q != Quaternion::Euler(20, 30, 41));
}

TEST(Quaternion, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(33, -71, 150);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
    const Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::identity));
}

TEST(Quaternion, SlerpAndLerpEndPointsAndMidpoint) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    for (auto blend : {&Quaternion::Slerp, &Quaternion::Lerp}) {
        EXPECT_TRUE(SameRotation(blend(a, b, 0), a));
        EXPECT_TRUE(SameRotation(blend(a, b, 1), b));
        EXPECT_TRUE(SameRotation(blend(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
        EXPECT_TRUE(SameRotation(blend(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));  // shortest way
        EXPECT_TRUE(SameRotation(blend(a, b, 3.0f), b));                                   // clamped
        EXPECT_TRUE(SameRotation(blend(a, b, -1.0f), a));
        EXPECT_NEAR(Quaternion::Dot(blend(a, b, 0.3f), blend(a, b, 0.3f)), 1.0f, 1e-6f);
    }
    // Slerp moves at constant angular speed; the normalised blend does not.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    EXPECT_GT(
        std::fabs(Quaternion::Angle(a, Quaternion::Lerp(a, Quaternion::Euler(0, 170, 0), 0.25f)) - 42.5f),
        1.0f);
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
}

TEST(Quaternion, RotateTowardsStepsWithoutPassing) {
    const Quaternion from = Quaternion::Euler(0, 0, 0);
    const Quaternion to = Quaternion::Euler(0, 100, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::RotateTowards(from, to, 150), to));
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::RotateTowards(to, to, 0), to));
}

TEST(Quaternion, NormalizeScalesToUnitAndZeroBecomesIdentity) {
    Quaternion q{0, 3, 0, 4};
    q.Normalize();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity));
}

// ---------------------------------------------------------------------------------------------------
// Vectors

TEST(Vector3, NormalizedKeepsTinyVectorsZero) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    Vector3 v{0, -2, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::down);
    EXPECT_EQ(Vector2(5e-6f, 0).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
}

TEST(Vector3, OperatorsAndIndexing) {
    Vector3 v{1, 2, 3};
    v += {1, 1, 1};
    v *= 2;
    EXPECT_EQ(v, Vector3(4, 6, 8));
    EXPECT_EQ(v / 2 - Vector3::one, Vector3(1, 2, 3));
    EXPECT_EQ(0.5f * v, v * 0.5f);
    EXPECT_EQ(v[2], 8.0f);
    v[1] = -1;
    EXPECT_EQ(v.y, -1.0f);
    EXPECT_TRUE(v != Vector3(4, 6, 8));
    EXPECT_EQ(Vector3(Vector2(1, 2), 3).xy(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 4).xyz(), Vector3(1, 2, 3));
}

TEST(Vector3, BadIndexAssertsInDebugAndReadsXOtherwise) {
    Vector3 v{7, 8, 9};
    const Vector2 w{5, 6};
    [[maybe_unused]] float got3 = 0, got2 = 0;
    EXPECT_DEBUG_DEATH(got3 = v[3], "out of range");
    EXPECT_DEBUG_DEATH(got2 = w[-1], "out of range");
#ifdef NDEBUG
    EXPECT_EQ(got3, 7.0f);
    EXPECT_EQ(got2, 5.0f);
#endif
}

TEST(Vector3, AngleIsAccurateAtBothEnds) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right * 5), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Quaternion::Euler(0, 0.01f, 0) * Vector3::forward), 0.01f,
                1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 1}), 135.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v{2, 3, 4};
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 5, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 5, 0}), {2, 0, 4}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_EQ(Vector3::Scale(v, {2, 0, -1}), Vector3(4, 0, -4));
    EXPECT_EQ(Vector3::Min(v, {3, 1, 4}), Vector3(2, 1, 4));
    EXPECT_EQ(Vector3::Max(v, {3, 1, 4}), Vector3(3, 3, 4));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
}

TEST(Vector3, LerpClampsAndSlerpTurns) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -1), Vector3(-10, 0, 0));

    EXPECT_TRUE(
        Near(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f), Vector3(1, 0, 1).normalized() * 2));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 1), Vector3::right));
    // Opposite directions turn about up, like FromToRotation.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::back * 3, 0.5f), Vector3::right * 2));
    EXPECT_EQ(Vector3::Slerp(Vector3::zero, b, 0.5f), Vector3(5, 0, 0));
}

TEST(Vector3, MoveTowardsStepsAndStopsAtTarget) {
    const Vector3 target{0, 0, 10};
    Vector3 position = Vector3::zero;
    for (int i = 0; i < 3; ++i) {
        position = Vector3::MoveTowards(position, target, 4);
    }
    EXPECT_EQ(position, target);
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {3, 0, 4}, 1), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), Vector2(0, 1));
    EXPECT_EQ(Vector4::MoveTowards(Vector4::zero, Vector4::one, 4), Vector4::one);
}

struct DampCase {
    float start;
    float target;
    float smoothTime;
    float deltaTime;
    float maxSpeed;
    float startSpeed = 0;  // towards the target
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ScalarReachesTargetWithoutOvershoot) {
    const DampCase& c = GetParam();
    float value = c.start;
    const float direction = Mathf::Sign(c.target - c.start);
    float velocity = c.startSpeed * direction;
    for (int step = 0; static_cast<float>(step) * c.deltaTime < 20.0f * c.smoothTime + 30.0f; ++step) {
        const float previous = value;
        value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at step " << step;
        ASSERT_GE((value - previous) * direction, 0.0f) << "moved backwards at step " << step;
        if (c.startSpeed == 0) {
            ASSERT_LE(std::fabs(value - previous), c.maxSpeed * c.deltaTime * 1.001f + 1e-6f) << step;
        }
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
}

TEST_P(SmoothDampTest, VectorReachesTargetWithoutOvershoot) {
    const DampCase& c = GetParam();
    const Vector3 start{c.start, -c.start, 0.5f * c.start};
    const Vector3 target{c.target, 2 * c.target, -c.target};
    Vector3 value = start;
    Vector3 velocity = (target - start).normalized() * c.startSpeed;
    for (int step = 0; static_cast<float>(step) * c.deltaTime < 20.0f * c.smoothTime + 30.0f; ++step) {
        const Vector3 previous = value;
        value = Vector3::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        ASSERT_GE(Vector3::Dot(target - value, target - start), 0.0f) << "overshot at step " << step;
        if (c.startSpeed == 0) {
            ASSERT_LE(Vector3::Distance(value, previous), c.maxSpeed * c.deltaTime * 1.001f + 1e-5f) << step;
        }
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(DampCases, SmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f, 1 / 60.0f, Mathf::Infinity},
                                           DampCase{5, -3, 0.1f, 1 / 30.0f, Mathf::Infinity},
                                           DampCase{0, 100, 0.5f, 1 / 60.0f, 20.0f},
                                           DampCase{0, 1, 0.05f, 0.5f, Mathf::Infinity},  // long frames
                                           DampCase{2, 2.001f, 1.0f, 0.02f, Mathf::Infinity},
                                           // Arriving fast: the spring alone would carry it past the target.
                                           DampCase{0, 1, 0.3f, 1 / 60.0f, Mathf::Infinity, 80.0f},
                                           DampCase{4, -4, 0.2f, 0.1f, Mathf::Infinity, 200.0f}));

TEST(SmoothDamp, ZeroFrameTimeKeepsStateFinite) {
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1, 1, velocity, 0.2f, Mathf::Infinity, 0), 1.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    Vector3 velocity3{1, 0, 0};
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::one, Vector3::one, velocity3, 0.2f, Mathf::Infinity, 0),
              Vector3::one);
    EXPECT_TRUE(std::isfinite(velocity3.x));
}

TEST(SmoothDamp, AngleTakesShortestWay) {
    float angle = 350;
    float velocity = 0;
    for (int i = 0; i < 600; ++i) {
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 1 / 60.0f);
        ASSERT_GE(angle, 350.0f);
        ASSERT_LE(angle, 370.0f);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------
// Mathf

struct ScalarCase {
    float a;
    float b;
    float expected;
};

TEST(Mathf, Repeat) {
    for (const ScalarCase& c : std::vector<ScalarCase>{{5, 3, 2},
                                                       {-1, 3, 2},
                                                       {-3, 3, 0},
                                                       {3, 3, 0},
                                                       {7.5f, 2.5f, 0},
                                                       {-0.5f, 360, 359.5f},
                                                       {370, 360, 10},
                                                       {2, 0, 0},
                                                       {2, -1, 0}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " mod " << c.b;
    }
}

TEST(Mathf, PingPong) {
    for (const ScalarCase& c :
         std::vector<ScalarCase>{{0, 2, 0}, {1, 2, 1}, {3, 2, 1}, {4, 2, 0}, {-1, 2, 1}, {5.5f, 2, 1.5f}}) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a;
    }
}

TEST(Mathf, DeltaAngleIsShortestInHalfOpenRange) {
    for (const ScalarCase& c : std::vector<ScalarCase>{{0, 90, 90},
                                                       {90, 0, -90},
                                                       {350, 10, 20},
                                                       {10, 350, -20},
                                                       {0, 180, 180},
                                                       {180, 0, 180},
                                                       {0, -180, 180},
                                                       {-720, 45, 45},
                                                       {0, 190, -170},
                                                       {1080, -1, -1},
                                                       {-10, 10, 20}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(Mathf, ClampAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(-5.0f, -2.0f, 3.0f), -2.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, -2.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -2.0f, 3.0f), -1.5f);
    EXPECT_EQ(Mathf::Clamp(-7, -3, 3), -3);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.1f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(-10, 10, 5), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(-10, 10, 50), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(4, 4, 50), 0.0f);
}

TEST(Mathf, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 7), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.25f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1.0f);
}

TEST(Mathf, MoveTowardsAndMoveTowardsAngle) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(10, -20, 5), 5.0f);
}

TEST(Mathf, RoundsHalfToEven) {
    for (const ScalarCase& c : std::vector<ScalarCase>{{0.5f, 0, 0},
                                                       {1.5f, 0, 2},
                                                       {2.5f, 0, 2},
                                                       {-0.5f, 0, -0.0f},
                                                       {-1.5f, 0, -2},
                                                       {-2.5f, 0, -2},
                                                       {2.4f, 0, 2},
                                                       {2.6f, 0, 3},
                                                       {-2.6f, 0, -3},
                                                       {7, 0, 7}}) {
        EXPECT_EQ(Mathf::Round(c.a), c.expected) << c.a;
        EXPECT_EQ(Mathf::RoundToInt(c.a), static_cast<int>(c.expected)) << c.a;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, ToIntSaturatesOnBadInput) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
}

TEST(Mathf, SignApproximatelyAndConstants) {
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2);
    EXPECT_FLOAT_EQ(Mathf::Asin(2.0f), Mathf::PI / 2);  // clamped, not NaN
}

// ---------------------------------------------------------------------------------------------------
// Color

TEST(Color, LerpAndOperators) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 2), Color::red);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color::yellow * Color::cyan, Color::green);
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::magenta != Color::blue);
}

TEST(Matrix4x4, TrsInverseAndProjections) {
    const Quaternion r = Quaternion::Euler(20, -35, 10);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 0.5f, 3});
    const Vector3 v{0.3f, -1, 2};
    const Vector3 expected = Vector3(1, 2, 3) + r * Vector3::Scale({2, 0.5f, 3}, v);
    const Vector3 moved = m.MultiplyPoint3x4(v);
    EXPECT_NEAR(moved.x, expected.x, 1e-4);
    EXPECT_NEAR(moved.y, expected.y, 1e-4);
    EXPECT_NEAR(moved.z, expected.z, 1e-4);
    const Vector3 back = m.inverse().MultiplyPoint(moved);
    EXPECT_NEAR(back.x, v.x, 1e-4);
    EXPECT_NEAR(back.y, v.y, 1e-4);
    EXPECT_NEAR(back.z, v.z, 1e-4);
    EXPECT_EQ(Matrix4x4::TRS({}, {}, {0, 1, 1}).inverse().m[0], 0.0f) << "a singular matrix inverts to zero";
    // Camera space looks along +Z: the near plane maps to depth -1, the far plane to +1.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 2, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4);
    EXPECT_NEAR(p.MultiplyPoint({10 * std::tan(30 * Mathf::Deg2Rad) * 2, 0, 10}).x, 1, 1e-4);
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 1, 11);
    EXPECT_NEAR(o.MultiplyPoint({2, -1, 1}).x, 1, 1e-5);
    EXPECT_NEAR(o.MultiplyPoint({2, -1, 1}).y, -1, 1e-5);
    EXPECT_NEAR(o.MultiplyPoint({0, 0, 11}).z, 1, 1e-5);
}

}  // namespace
