#pragma once

#include <cstdint>

namespace eng {
struct NavMeshBuildSettings;
}

namespace eng::detail {

struct TriangleSoup;

/// The cache key of a bake: a 64-bit hash of everything the result depends on (the bake's
/// version, the settings and every vertex, triangle and walkable flag).
std::uint64_t NavMeshKey(const TriangleSoup& soup, const NavMeshBuildSettings& settings);

}  // namespace eng::detail
