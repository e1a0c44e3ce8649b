#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// A rectangle of shadow-map texels, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    /// The smallest rectangle holding both.
    TexelRect United(const TexelRect& other) const;
};

/// The sun's view of the world for a square shadow map: orthographic, along the light, onto a sphere
/// of the world. The sphere is fitted with room to spare around the part of the camera's view that
/// needs shadows, so that one map serves while the camera moves within that room.
class ShadowView {
public:
    /// Fits a view along `direction` (unit length) around the needed sphere, for a map of `size` texels.
    static ShadowView Fit(Vector3 direction, Vector3 neededCenter, float neededRadius, int size);

    /// Whether a map drawn for this view still holds all of the needed sphere at about the resolution
    /// Fit would give it now: the same light direction and map size, the sphere inside.
    bool Serves(Vector3 direction, Vector3 neededCenter, float neededRadius, int size) const;
    /// The texels a world sphere may cover, and one more all round, clipped to the map.
    TexelRect Covering(Vector3 center, float radius) const;

    const Matrix4x4& viewProjection() const { return viewProjection_; }
    /// One texel, in world units.
    float texel() const { return 2 * radius_ / static_cast<float>(size_); }
    int size() const { return size_; }

private:
    static float RadiusFor(float neededRadius);

    Vector3 direction_;
    Vector3 center_;
    float radius_ = 0;
    int size_ = 1;
    Matrix4x4 viewProjection_;
};

}  // namespace eng::detail
