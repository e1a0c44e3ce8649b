/*
 * Implements the 4-D vector operations through the same vector_ops templates as the 3-D ones, with
 * w treated as an ordinary fourth component throughout. Lengths, distances and normalization
 * therefore include w, and nothing here performs a homogeneous divide.
 */
#include "engine/core/math/Vector4.h"

#include "engine/core/math/VectorOps.h"

namespace eng {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            vector_ops::BadIndex(index, 4);
            return x;
    }
}

float Vector4::operator[](int index) const {
    // Shares the switch of the non-const overload; the cast is harmless to a const vector because
    // the component is only read.
    return const_cast<Vector4&>(*this)[index];
}

float Vector4::magnitude() const {
    return vector_ops::Magnitude(*this);
}
Vector4 Vector4::normalized() const {
    return vector_ops::Normalized(*this);
}
float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    // Clamping t here is the sole difference from LerpUnclamped, which extrapolates beyond a and
    // b.
    return vector_ops::LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return vector_ops::LerpUnclamped(a, b, t);
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    // Divides by the squared length, so onNormal may have any length: (1, 2, 3, 4) onto (0, 0, 0,
    // 2) gives 8 / 4 = 2 and the result (0, 0, 0, 4).
    return vector_ops::Project(v, onNormal);
}

Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace eng
