#pragma once

#include <cstdint>

namespace eng {

/// The geometry a NavMeshSource gives: a box, or its own list of triangles.
enum class NavMeshSourceShape : std::uint8_t { Box, Mesh };

}  // namespace eng
