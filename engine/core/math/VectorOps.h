#pragma once

// Dimension-independent vector algorithms shared by the Vector2/3/4 sources. Private to engine/core:
// include only from .cpp files.

#include <cassert>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace eng::vector_ops {

inline constexpr float kNormalizeEpsilon = 1e-5f;

template <class V>
float Magnitude(V v) {
    return std::sqrt(V::Dot(v, v));
}

template <class V>
V Normalized(V v) {
    const float magnitude = Magnitude(v);
    return magnitude > kNormalizeEpsilon ? v / magnitude : V{};
}

template <class V>
V LerpUnclamped(V a, V b, float t) {
    return a + (b - a) * t;
}

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float sqrDistance = V::Dot(delta, delta);
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(V v, float maxLength) {
    return V::Dot(v, v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

// Kahan's formula: well conditioned for tiny and near-straight angles, unlike acos of the dot product.
template <class V>
float Angle(V from, V to) {
    const float fromLength = Magnitude(from);
    const float toLength = Magnitude(to);
    if (fromLength * toLength < 1e-15f) {
        return 0.0f;
    }
    const V a = from * toLength;
    const V b = to * fromLength;
    return 2.0f * std::atan2(Magnitude(a - b), Magnitude(a + b)) * Mathf::Rad2Deg;
}

template <class V>
V Project(V v, V onNormal) {
    const float sqrLength = V::Dot(onNormal, onNormal);
    return sqrLength > 0.0f ? onNormal * (V::Dot(v, onNormal) / sqrLength) : V{};
}

template <class V>
V Reflect(V inDirection, V inNormal) {
    return inDirection - inNormal * (2.0f * V::Dot(inNormal, inDirection));
}

template <class V>
V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Same spring and exp(-x) approximation as Mathf::SmoothDamp, with the speed cap on the magnitude.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    const V output = (current - change) + (change + temp) * decay;
    if (V::Dot(target - current, output - target) > 0.0f) {
        currentVelocity = V{};
        return target;
    }
    return output;
}

/// An out-of-range component index is the caller's mistake: it asserts in debug builds, and
/// release builds use component 0.
inline void BadIndex([[maybe_unused]] int index, [[maybe_unused]] int size) {
    assert(index >= 0 && index < size && "vector component index out of range");
}

}  // namespace eng::vector_ops
