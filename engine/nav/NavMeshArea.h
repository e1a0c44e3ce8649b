#pragma once

#include <cstdint>

namespace eng {

/// What a piece of nav-mesh source geometry means to agents. Not-walkable geometry still blocks
/// (agents walk around it and never on it); walkable geometry is walked on where its slope allows.
enum class NavMeshArea : std::uint8_t { Walkable, NotWalkable };

}  // namespace eng
