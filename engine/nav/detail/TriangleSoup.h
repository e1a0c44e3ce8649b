#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace eng {
class NavMeshSources;
}

namespace eng::detail {

/// Nav-mesh source geometry flattened into the arrays a voxel bake reads: xyz floats, three
/// vertex indices per triangle and one walkable flag per triangle. Box faces are wound outwards,
/// so a box's top is walkable and its sides and bottom are not.
struct TriangleSoup {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<std::uint8_t> walkable;
    Vector3 boundsMin;
    Vector3 boundsMax;

    static TriangleSoup From(const NavMeshSources& sources);
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace eng::detail
