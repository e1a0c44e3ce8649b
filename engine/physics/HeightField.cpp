/*
 * Validates a height grid; the minimum-size tests run first, so no negative count reaches the
 * std::size_t multiplication.
 */
#include "engine/physics/HeightField.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool HeightField::IsValid() const {
    return columns >= 2 && rows >= 2 && heights.size() == static_cast<std::size_t>(columns) * rows &&
           size.x > 0 && size.y > 0 && size.z > 0 &&
           std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

}  // namespace eng
