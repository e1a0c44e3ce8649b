#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

/// Rotation as a unit quaternion {x, y, z, w}, in the world's left-handed axes (X right, Y up,
/// Z forward). A positive rotation about an axis is clockwise when seen from the axis's tip looking
/// back at the origin: about Y it turns forward towards right (clockwise seen from above), about X it
/// turns forward down (positive pitch looks down), about Z it turns right towards up. Angles in degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    /// Euler angles of this rotation, each in [0, 360), such that Euler(eulerAngles()) is the same
    /// rotation. At pitch +-90 the roll (z) is reported as 0.
    Vector3 eulerAngles() const;
    /// Unit-length copy; identity for a (nearly) zero quaternion.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    /// Rotation angle (degrees, [0, 360]) and unit axis; for (nearly) no rotation, angle 0 about +X.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// Rotation applying Z (roll) first, then X (pitch), then Y (yaw): Euler(0, 90, 0) * forward == right,
    /// Euler(90, 0, 0) * forward == down, Euler(0, 0, 90) * right == up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Positive rotation by `angle` degrees about `axis` (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Rotation turning +Z onto `forward` and +Y as close to `up` as possible; identity for a zero
    /// forward. When up is parallel to forward, the shortest turn from +Z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    /// Shortest rotation turning the direction `from` onto `to`; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Conjugate over squared norm; identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees, [0, 180], of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shortest way, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear blend along the shortest way, t clamped to [0, 1]. Cheaper than Slerp; the
    /// angular speed is not constant.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// `from` turned towards `to` by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Exact component comparison (q and -q, the same rotation, differ).
    static constexpr bool IsExactlyEqual(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The two products run at every level of a transform chain, hence inline. Their float expressions,
// term order included, are the ones the rest of the rotation code has always produced: results stay
// identical to the last bit.

/// Composition: (a * b) * v == a * (b * v), b applied first.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}
/// v rotated by q (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 uv = Vector3::Cross(axis, v);
    const Vector3 uuv = Vector3::Cross(axis, uv);
    return v + (uv * q.w + uuv) * 2.0f;
}
/// Same rotation within float noise: |Dot(a, b)| > 1 - 1e-6 (q and -q compare equal).
bool operator==(Quaternion a, Quaternion b);

}  // namespace eng
