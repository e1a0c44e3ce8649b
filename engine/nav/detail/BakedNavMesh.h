#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// One square tile of a baked nav mesh: its place in the tile grid and its runtime data, as the
/// path finder reads it.
struct BakedNavTile {
    int x = 0;
    int z = 0;
    std::vector<std::uint8_t> data;
};

/// A baked nav mesh: a grid of square tiles from `origin` (the low corner) along +X and +Z, and
/// the tiles that hold walkable area. No tiles: nothing was walkable.
struct BakedNavMesh {
    Vector3 origin;
    float tileWorldSize = 0;
    int tilesX = 0;
    int tilesZ = 0;
    /// A power of two at least as large as the polygon count of every tile.
    int maxPolysPerTile = 0;
    std::vector<BakedNavTile> tiles;

    bool empty() const { return tiles.empty(); }
};

}  // namespace eng::detail
