#pragma once

#include <cstdint>

namespace eng::detail {

/// A polygon of the loaded nav mesh as the path finder names it (salt, tile and polygon bits);
/// 0 is no polygon.
using NavPolyRef = std::uint32_t;

}  // namespace eng::detail
