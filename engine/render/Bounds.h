#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

/// Axis-aligned box by centre and half-size (extents), in the space of whatever it bounds.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

}  // namespace eng
