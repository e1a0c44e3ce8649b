/*
 * Implements the 3-D vector operations that need roots, trigonometry, clamping or index checks.
 * Much of it hands over to the vector_ops templates shared with the other vector sizes, so a
 * change there reaches them too. Slerp and SignedAngle add logic of their own, using a rotation
 * and a cross product.
 */
#include "engine/core/math/Vector3.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/VectorOps.h"

namespace eng {

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            vector_ops::BadIndex(index, 3);
            return x;
    }
}

float Vector3::operator[](int index) const {
    // The const_cast lets one switch serve both overloads; nothing is written and the component is
    // returned by value.
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::magnitude() const {
    return vector_ops::Magnitude(*this);
}
Vector3 Vector3::normalized() const {
    return vector_ops::Normalized(*this);
}
float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return vector_ops::LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return vector_ops::LerpUnclamped(a, b, t);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float aLength = a.magnitude();
    const float bLength = b.magnitude();
    // Tested before dividing by aLength, since a near-zero vector has no usable direction.
    if (aLength < vector_ops::kNormalizeEpsilon || bLength < vector_ops::kNormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / aLength;
    const Quaternion turn =
        Quaternion::SlerpUnclamped(Quaternion::identity, Quaternion::FromToRotation(from, b), t);
    // Turns the unit vector first, then scales it. For a = (2, 0, 0), b = (0, 0, 4), t = 0.5 the
    // turn is 45 degrees and the length 3, giving about (2.12, 0, 2.12).
    return turn * from * Mathf::LerpUnclamped(aLength, bLength, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return vector_ops::ClampMagnitude(v, maxLength);
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    return vector_ops::Angle(from, to);
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the sign of the dot product counts, so axis need not be unit. From right to forward
    // about up, the cross product is (0, -1, 0) and 90 becomes -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    return vector_ops::Project(v, onNormal);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With v = (3, 4, 0) and planeNormal = (0, 2, 0) the projection is (0, 4, 0), leaving (3, 0,
    // 0). A zero normal leaves v unchanged.
    return v - Project(v, planeNormal);
}
Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return vector_ops::Reflect(inDirection, inNormal);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // currentVelocity is both input and output: the caller keeps it between steps, and it is
    // zeroed when the step would pass the target.
    return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace eng
