#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"

namespace eng {

/// A terrain's heights on a regular grid: `columns` samples along X by `rows` along Z, row by row
/// (sample (x, z) at index z * columns + x), each 0-1 of `size.y`. The grid spans `size.x` by
/// `size.z` from its object's origin, which is the terrain's corner at height 0.
/// Immutable once handed to a collider.
struct HeightField {
    int columns = 0;
    int rows = 0;
    Vector3 size{1, 1, 1};
    std::vector<float> heights;

    /// At least 2 by 2 samples, all of them present and finite, and a positive size.
    bool IsValid() const;
};

}  // namespace eng
