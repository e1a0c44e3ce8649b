/*
 * Checks the easing curves in two parameterised suites. The first runs every listed ease through
 * rules that hold whatever the curve's shape: exact end points, clamped input and no jump next to
 * the ends. The second pins chosen eases to known values between the ends, which catches a wrong
 * formula or two swapped curves that the first suite would let through.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using eng::Ease;
using eng::Easing;

struct NamedEase {
    Ease ease;
    const char* name;
};

// Builds the entry from one token, so the printed name cannot drift from the enumerator. It is
// undefined again right after the table.
#define EASE(e)     \
    NamedEase {     \
        Ease::e, #e \
    }
// An ease missing from this table is not covered by the EveryEase tests, so a new enumerator needs
// its own entry here.
constexpr NamedEase kAll[] = {
    EASE(Linear),      EASE(InSine),    EASE(OutSine),    EASE(InOutSine),    EASE(InQuad),   EASE(OutQuad),
    EASE(InOutQuad),   EASE(InCubic),   EASE(OutCubic),   EASE(InOutCubic),   EASE(InQuart),  EASE(OutQuart),
    EASE(InOutQuart),  EASE(InQuint),   EASE(OutQuint),   EASE(InOutQuint),   EASE(InExpo),   EASE(OutExpo),
    EASE(InOutExpo),   EASE(InCirc),    EASE(OutCirc),    EASE(InOutCirc),    EASE(InBack),   EASE(OutBack),
    EASE(InOutBack),   EASE(InElastic), EASE(OutElastic), EASE(InOutElastic), EASE(InBounce), EASE(OutBounce),
    EASE(InOutBounce),
};
#undef EASE

class EveryEase : public testing::TestWithParam<NamedEase> {};

// Exact comparison is deliberate: a tween that ends on progress 1 must land on its end value, not
// a rounding error beside it.
TEST_P(EveryEase, MapsZeroToZeroAndOneToOneExactly) {
    EXPECT_EQ(Easing::Evaluate(GetParam().ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(GetParam().ease, 1.0f), 1.0f);
}

// Only the input is clamped. Results may still leave 0 to 1 in between, as InBack does with about
// -0.0877 at 0.5.
TEST_P(EveryEase, ClampsProgressOutsideZeroToOne) {
    EXPECT_EQ(Easing::Evaluate(GetParam().ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(GetParam().ease, 1.5f), 1.0f);
}

TEST_P(EveryEase, IsContinuousNearBothEnds) {
    // A curve whose formula misses an end point jumps at the special-cased end.
    EXPECT_NEAR(Easing::Evaluate(GetParam().ease, 1e-6f), 0.0f, 0.01f);
    // The tolerance leaves room for steep but continuous curves: a circular ease moves by about
    // sqrt(2e-6) = 0.0014 over this step.
    EXPECT_NEAR(Easing::Evaluate(GetParam().ease, 1.0f - 1e-6f), 1.0f, 0.01f);
}

// The generator turns the enumerator name into the test name suffix, which GoogleTest requires to
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Easing, EveryEase, testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(info.param.name); });

// One sample of a curve; t need not be 0.5, despite the type's name.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

class EaseMidpoint : public testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoint, MatchesTheStandardCurve) {
    EXPECT_NEAR(Easing::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// InOut curves are sampled at 0.25 or 0.75 where possible, because at 0.5 they give 0.5 whatever
// the family. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce needs two samples since it
// is pieced together from parabolas: 0.2 falls in the first, 7.5625 * 0.04 = 0.3025, and 0.5 in
// the second.
INSTANTIATE_TEST_SUITE_P(
    Easing, EaseMidpoint,
    testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
                    Midpoint{Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                    Midpoint{Ease::InOutSine, 0.25f, 0.1464466f}, Midpoint{Ease::InQuad, 0.5f, 0.25f},
                    Midpoint{Ease::OutQuad, 0.5f, 0.75f}, Midpoint{Ease::InOutQuad, 0.25f, 0.125f},
                    Midpoint{Ease::InOutQuad, 0.75f, 0.875f}, Midpoint{Ease::InCubic, 0.5f, 0.125f},
                    Midpoint{Ease::OutCubic, 0.5f, 0.875f}, Midpoint{Ease::InOutCubic, 0.25f, 0.0625f},
                    Midpoint{Ease::InQuart, 0.5f, 0.0625f}, Midpoint{Ease::OutQuart, 0.5f, 0.9375f},
                    Midpoint{Ease::InOutQuart, 0.75f, 0.96875f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                    Midpoint{Ease::OutQuint, 0.5f, 0.96875f}, Midpoint{Ease::InOutQuint, 0.25f, 0.015625f},
                    Midpoint{Ease::InExpo, 0.5f, 0.03125f}, Midpoint{Ease::OutExpo, 0.5f, 0.96875f},
                    Midpoint{Ease::InOutExpo, 0.25f, 0.015625f},
                    Midpoint{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
                    Midpoint{Ease::OutCirc, 0.5f, std::sqrt(0.75f)}, Midpoint{Ease::InOutCirc, 0.5f, 0.5f},
                    Midpoint{Ease::InBack, 0.5f, -0.0876975f}, Midpoint{Ease::OutBack, 0.5f, 1.0876975f},
                    Midpoint{Ease::InOutBack, 0.5f, 0.5f}, Midpoint{Ease::InOutBack, 0.25f, -0.0996818f},
                    Midpoint{Ease::InElastic, 0.5f, -0.015625f}, Midpoint{Ease::OutElastic, 0.5f, 1.015625f},
                    Midpoint{Ease::InOutElastic, 0.5f, 0.5f}, Midpoint{Ease::OutBounce, 0.5f, 0.765625f},
                    Midpoint{Ease::InBounce, 0.5f, 0.234375f}, Midpoint{Ease::InOutBounce, 0.25f, 0.1171875f},
                    Midpoint{Ease::OutBounce, 0.2f, 0.3025f}));

}  // namespace
