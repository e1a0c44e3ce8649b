#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/detail/BakedNavMesh.h"

namespace eng::detail {

/// The bytes of a nav mesh cache file. Layout, in the machine's byte order: the magic
/// "KVNAVMSH", the format version (u32), the bake's key (u64), the grid (origin as three f32,
/// tile size f32, tiles along X and Z and the polygon limit per tile as i32), the tile count
/// (u32) and the payload's length (u64); then per tile its grid cell (two i32), its length (u32)
/// and its data padded to four bytes; last, the FNV-1a hash (u64) of every byte before it.
class NavMeshCacheFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;

    static std::vector<std::uint8_t> Encode(std::uint64_t key, const BakedNavMesh& mesh);
    /// The nav mesh in `bytes` when they are a whole, undamaged file of this format for `key`, with
    /// every tile fit for the path finder; otherwise nothing, and `problem` says what is wrong.
    static std::optional<BakedNavMesh> Decode(const std::vector<std::uint8_t>& bytes, std::uint64_t key,
                                              std::string& problem);
};

}  // namespace eng::detail
