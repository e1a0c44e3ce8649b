#pragma once

#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// A box in world space: its centre, its three unit axes and its half extents along them.
struct OrientedBox {
    Vector3 center;
    Vector3 axes[3];
    float half[3] = {};
};

/// Where the segment from `from` to `to` first enters `box`: the fraction of the way there and
/// the outward unit normal of the face it enters through. False when it misses the box, ends
/// before reaching it, or starts inside it (a ray meets no face from inside, as Bullet's ray tests
/// report nothing there either).
bool SegmentEntersBox(const Vector3& from, const Vector3& to, const OrientedBox& box, float& fraction,
                      Vector3& normal);

}  // namespace eng::detail
