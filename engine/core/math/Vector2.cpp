/*
 * Out-of-line Vector2 functions, largely thin wrappers over the shared vector_ops helpers.
 * Indexing, the sign in SignedAngle and the component-wise Min and Max are worked out here.
 */
#include "engine/core/math/Vector2.h"

#include "engine/core/math/VectorOps.h"

namespace eng {

float& Vector2::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            vector_ops::BadIndex(index, 2);
            // A reference must refer to something, so a write through a bad index lands in x.
            return x;
    }
}

float Vector2::operator[](int index) const {
    // Reuses the switch above; the cast is only read through, so the const object stays unchanged.
    return const_cast<Vector2&>(*this)[index];
}

float Vector2::magnitude() const {
    return vector_ops::Magnitude(*this);
}
Vector2 Vector2::normalized() const {
    return vector_ops::Normalized(*this);
}
float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return vector_ops::LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return vector_ops::LerpUnclamped(a, b, t);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return vector_ops::ClampMagnitude(v, maxLength);
}
float Vector2::Angle(Vector2 from, Vector2 to) {
    return vector_ops::Angle(from, to);
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2-D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving 90; swapped,
    // it is -1, giving -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return vector_ops::Reflect(inDirection, inNormal);
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    // Picks per component, so the result can equal neither input: (1, 4) and (3, 2) give (1, 2).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace eng
