#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/nav/detail/BakedNavMesh.h"

namespace eng::detail {

/// Baked nav meshes on disk, one file per bake key (`<16 hex digits>.navmesh`) in a folder. Every
/// file read is checked in full before its mesh is used; a bad one is logged and deleted.
class NavMeshCache {
public:
    enum class Outcome { Missing, Rejected, Loaded };
    struct Loaded {
        Outcome outcome = Outcome::Missing;
        BakedNavMesh mesh;
    };

    /// `directory` empty: no cache; every load misses and nothing is stored.
    explicit NavMeshCache(std::string directory) : directory_(std::move(directory)) {}

    Loaded Load(std::uint64_t key) const;
    /// Writes the file through a temporary one, so that a reader sees the old file or the whole new
    /// one. A failure is logged once per call and leaves the bake usable.
    void Store(std::uint64_t key, const BakedNavMesh& mesh) const;
    /// Where the mesh of `key` is kept; "" without a directory.
    std::string PathFor(std::uint64_t key) const;

private:
    std::string directory_;
};

}  // namespace eng::detail
