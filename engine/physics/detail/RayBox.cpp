#include "engine/physics/detail/RayBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::detail {

bool SegmentEntersBox(const Vector3& from, const Vector3& to, const OrientedBox& box, float& fraction,
                      Vector3& normal) {
    // Slabs: the segment is inside the box between the last of its entries into the three pairs of
    // faces and the first of its exits.
    const Vector3 start = from - box.center;
    const Vector3 move = to - from;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = 1;
    int entryAxis = -1;
    float entrySide = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float at = Vector3::Dot(start, box.axes[axis]);
        const float along = Vector3::Dot(move, box.axes[axis]);
        const float half = box.half[axis];
        if (std::fabs(along) < 1e-12f) {
            if (at < -half || at > half)
                return false;
            continue;
        }
        const float toLow = (-half - at) / along;
        const float toHigh = (half - at) / along;
        const float near = std::min(toLow, toHigh);
        if (near > entry) {
            entry = near;
            entryAxis = axis;
            entrySide = along > 0 ? -1.0f : 1.0f;
        }
        exit = std::min(exit, std::max(toLow, toHigh));
        if (entry > exit)
            return false;
    }
    if (entryAxis < 0 || entry < 0)
        return false;
    fraction = entry;
    normal = box.axes[entryAxis] * entrySide;
    return true;
}

}  // namespace eng::detail
