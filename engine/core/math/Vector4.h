#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

/// 4-D float vector (homogeneous points, packed parameters).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (v.x, v.y, v.z, w).
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static const Vector4 zero;
    static const Vector4 one;

    /// Component by index 0..3; another index logs an error and yields x.
    float& operator[](int index);
    float operator[](int index) const;

    /// (x, y, z), dropping w.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in the same direction; the zero vector when the magnitude is below 1e-5.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(Vector4 v) { return *this = {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4& operator*=(float s) { return *this = {x * s, y * s, z * s, w * s}; }
    constexpr Vector4& operator/=(float s) { return *this = {x / s, y / s, z / s, w / s}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b);
    /// t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    /// current moved towards target by at most maxDistanceDelta, never past it.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    /// Component of v along onNormal (need not be unit); zero for a zero normal.
    static Vector4 Project(Vector4 v, Vector4 onNormal);
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(Vector4 a, Vector4 b);
    static Vector4 Max(Vector4 a, Vector4 b);
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
/// Exact component-wise comparison.
constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace eng
