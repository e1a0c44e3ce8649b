#pragma once

#include <string_view>

#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// Smallest and largest extent a shape may have, in world units: below it contacts are unstable,
/// above it the world loses float precision.
inline constexpr float kMinExtent = 0.001f;
inline constexpr float kMaxExtent = 100000.0f;

/// Clamped to kMinExtent-kMaxExtent (each component), logged when changed.
float ClampExtent(std::string_view what, std::string_view object, float extent);
Vector3 ClampExtents(std::string_view what, std::string_view object, const Vector3& extents);

}  // namespace eng::detail
