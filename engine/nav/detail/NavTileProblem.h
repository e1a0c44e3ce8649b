#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::detail {

/// Checks that `size` bytes at `data` are a whole path-finder tile of the kind the bake writes,
/// for grid cell (`x`, `z`), before the path finder reads them: header marks and place, section
/// sizes that add up to `size`, ground polygons only, and every vertex, neighbour, detail and
/// bounding-volume index inside its array. Returns the first problem found, or "" for a good tile.
/// `data` need not be aligned.
std::string NavTileProblem(const std::uint8_t* data, std::size_t size, int x, int z);

/// The polygon count in a tile that passed NavTileProblem.
int NavTilePolyCount(const std::uint8_t* data);

}  // namespace eng::detail
