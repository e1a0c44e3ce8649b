#pragma once

#include <limits>

namespace eng {

/// Scalar float helpers. Angles are in degrees unless a name says radians (Sin, Cos, Atan2 ... take and
/// return radians, as the C library does).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// Smallest positive float (a denormal): `x > Epsilon` means "x is positive".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Lerp along the shortest way around the circle (degrees); the result is not wrapped.
    static float LerpAngle(float a, float b, float t);
    /// current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for degrees along the shortest way; lands exactly on target when within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// t wrapped into [0, length] (t - floor(t / length) * length; length itself only by rounding).
    /// 0 for length <= 0.
    static float Repeat(float t, float length);
    /// t bounced between 0 and length.
    static float PingPong(float t, float length);
    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Critically damped spring towards target. currentVelocity (units per second) is the caller's
    /// state, updated by the call. smoothTime (seconds, floored at 1e-4) is roughly the time to reach
    /// the target; the speed is capped at maxSpeed; deltaTime in seconds. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// SmoothDamp for degrees along the shortest way; the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    /// Hermite ease from `from` to `to` with t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    /// Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
    static bool Approximately(float a, float b);

    static float Sqrt(float f);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    /// Result in radians, [-PI/2, PI/2]; the argument is clamped to [-1, 1].
    static float Asin(float f);
    /// Result in radians, [0, PI]; the argument is clamped to [-1, 1].
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Floor(float f);
    static float Ceil(float f);
    /// Nearest integer value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f);
    /// The *ToInt functions saturate to the int range; NaN gives 0.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);
};

}  // namespace eng
