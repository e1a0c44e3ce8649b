#pragma once

#include <cstdint>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng {

/// Value arithmetic of a tweened type: Lerp (t may leave [0, 1] for overshooting eases), Add (a
/// relative end value applied to a start value), Offset (the value after `count` whole changes from
/// start towards end, for incremental loops) and Resolve (the end actually run to from a start).
/// The primary template serves vector-like types with +, - and * float.
template <class T>
struct TweenTraits {
    static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
    static T Add(T start, T offset) { return start + offset; }
    static T Offset(T start, T end, std::int64_t count) {
        return start + (end - start) * static_cast<float>(count);
    }
    static T Resolve(T /*start*/, T end) { return end; }
};

/// Rotations: spherical interpolation along the shortest way; a relative end value is a rotation
/// applied after the start rotation.
template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(Quaternion start, Quaternion offset) { return start * offset; }
    static Quaternion Offset(Quaternion start, Quaternion end, std::int64_t count) {
        float angle = 0;
        Vector3 axis;
        (Quaternion::Inverse(start) * end).ToAngleAxis(angle, axis);
        return start * Quaternion::AngleAxis(angle * static_cast<float>(count), axis);
    }
    static Quaternion Resolve(Quaternion /*start*/, Quaternion end) { return end; }
};

/// Euler angles in degrees, each running the short way round (RotateMode::Fast).
struct ShortestEulerTraits : TweenTraits<Vector3> {
    static Vector3 Resolve(Vector3 start, Vector3 end) {
        return start + Vector3{Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                               Mathf::DeltaAngle(start.z, end.z)};
    }
};

}  // namespace eng
