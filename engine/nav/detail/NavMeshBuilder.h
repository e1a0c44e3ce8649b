#pragma once

#include <cstdint>

#include "engine/nav/detail/BakedNavMesh.h"

namespace eng {
struct NavMeshBuildSettings;
}

namespace eng::detail {

struct TriangleSoup;

/// Bakes a nav mesh from source triangles with the voxel builder: the soup's bounds are cut into
/// square tiles, baked side by side on the machine's cores.
class NavMeshBuilder {
public:
    /// Part of the cache key; raised whenever a change here changes what a bake produces.
    static constexpr std::uint32_t kVersion = 2;
    /// Cells along a tile's side.
    static constexpr int kTileCells = 64;

    /// `settings` must already be corrected. Empty when nothing in the soup is walkable.
    static BakedNavMesh Build(const TriangleSoup& soup, const NavMeshBuildSettings& settings);
};

}  // namespace eng::detail
