/*
 * Implements the scalar helpers that need more than a one-line constexpr body. The angle functions
 * rest on DeltaAngle, which itself rests on Repeat, so wrapping is decided in one place. The
 * integer conversions round first and then go through SaturateToInt.
 */
#include "engine/core/math/Mathf.h"

#include <cmath>

namespace eng {

namespace {

// Float-to-int conversion of an out-of-range value is undefined behaviour, so saturate first.
int SaturateToInt(float f) {
    // NaN fails both range tests below and would reach the cast, so it is caught first.
    if (std::isnan(f)) {
        return 0;
    }
    // This is 2^31; the largest int, 2^31 - 1, has no exact float, so >= against the next power of
    // two is the exact limit.
    if (f >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (f <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(f);
}

}  // namespace

float Mathf::InverseLerp(float a, float b, float value) {
    // Also works with a > b: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        // Returns target itself, not current + delta, which may be whole turns away: from 350 to
        // 10 with maxDelta 30 the result is 10, not 370.
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor rounds down, so negative values wrap upwards: Repeat(-30, 360) is -30 + 360 = 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // For t = 5 and length = 3, Repeat gives 5 within 6, and 3 - |5 - 3| = 1, on the way back
    // down.
    return length - Abs(Repeat(t, length * 2.0f) - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap rational approximation of exp(-x), close enough for a spring at any frame time.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what caps the speed; the output below is built from
    // the same limited distance.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = (current - change) + (change + temp) * decay;
    // True when the step passed the target from either side, or when it already rests there;
    // zeroing the velocity stops the spring from swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // The target is re-expressed next to current, so going from 350 to 10 aims at 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The absolute term lets two zeros pass the strict comparison, where the relative tolerance is
    // 0.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
float Mathf::Sin(float radians) {
    return std::sin(radians);
}
float Mathf::Cos(float radians) {
    return std::cos(radians);
}
float Mathf::Tan(float radians) {
    return std::tan(radians);
}
float Mathf::Asin(float f) {
    // Rounding can push an argument slightly past 1, for which asin would return NaN.
    return std::asin(Clamp(f, -1.0f, 1.0f));
}
float Mathf::Acos(float f) {
    return std::acos(Clamp(f, -1.0f, 1.0f));
}
float Mathf::Atan(float f) {
    return std::atan(f);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}
float Mathf::Pow(float f, float p) {
    return std::pow(f, p);
}
float Mathf::Exp(float power) {
    return std::exp(power);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}

float Mathf::Round(float f) {
    // Infinity minus its own floor is NaN, which would make the fraction tests meaningless.
    if (!std::isfinite(f)) {
        return f;
    }
    const float whole = std::floor(f);
    const float fraction = f - whole;  // exact for every float
    if (fraction < 0.5f) {
        return whole;
    }
    if (fraction > 0.5f) {
        return whole + 1.0f;
    }
    // Exact halves go to the even side: -2.5 has floor -3, whose fmod is -1, so the result is -2.
    return std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
}

int Mathf::FloorToInt(float f) {
    return SaturateToInt(Floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(Ceil(f));
}
int Mathf::RoundToInt(float f) {
    return SaturateToInt(Round(f));
}

}  // namespace eng
