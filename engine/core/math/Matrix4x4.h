#pragma once

#include <array>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace eng {

/// 4x4 float matrix, column-major (`m[column * 4 + row]`), acting on column vectors: `a * b` applies b
/// first. Built for the world's left-handed axes; the projections map camera space (looking along +Z)
/// to clip space with depth in [-1, 1], as OpenGL expects.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity;

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    /// The general inverse; the zero matrix for a singular one.
    Matrix4x4 inverse() const;

    /// The point transformed with the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// The point transformed by the affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// The direction transformed by the upper 3x3 only.
    Vector3 MultiplyVector(Vector3 direction) const;

    /// Translation, then rotation, then scale: `TRS(p, r, s) * v == p + r * (s * v)`.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Perspective projection: vertical field of view in degrees, aspect width / height, clip distances.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection of the camera-space box [left, right] x [bottom, top] x [zNear, zFar].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

}  // namespace eng
