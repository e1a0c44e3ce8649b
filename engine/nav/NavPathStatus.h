#pragma once

#include <cstdint>

namespace eng {

/// How far an agent's path goes: all the way to its destination, only to the reachable point
/// nearest to it, or nowhere (no nav mesh, or no path could be found).
enum class NavPathStatus : std::uint8_t { Complete, Partial, Invalid };

}  // namespace eng
