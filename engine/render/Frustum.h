#pragma once

#include <array>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace eng {

/// The six planes of a view volume, taken from a view-projection matrix (OpenGL clip space), facing
/// inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    /// Whether any part of the sphere may be inside (conservative near the corners).
    bool IntersectsSphere(Vector3 center, float radius) const;

private:
    std::array<Vector4, 6> planes_;  // xyz normal (unit), w offset: inside when dot(n, p) + w >= 0
};

}  // namespace eng
