#include "engine/render/Frustum.h"

#include <cmath>

namespace eng {

Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&m](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vector4 r0 = row(0);
    const Vector4 r1 = row(1);
    const Vector4 r2 = row(2);
    const Vector4 r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes_) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0)
            p /= length;
    }
}

bool Frustum::IntersectsSphere(Vector3 c, float radius) const {
    for (const Vector4& p : planes_) {
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius)
            return false;
    }
    return true;
}

}  // namespace eng
