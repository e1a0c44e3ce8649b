#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshArea.h"

namespace eng {

/// The static geometry a nav mesh is baked from, in world space: triangle meshes and oriented
/// boxes, each with an area. Scenes fill it from their NavMeshSource components; any other
/// producer of static geometry may add to it the same way.
class NavMeshSources {
public:
    struct Mesh {
        std::vector<Vector3> vertices;
        /// Three vertex indices per triangle.
        std::vector<int> indices;
        NavMeshArea area = NavMeshArea::Walkable;
    };
    struct Box {
        Vector3 center;
        Quaternion rotation;
        /// Full edge lengths along the box's own axes.
        Vector3 size;
        NavMeshArea area = NavMeshArea::Walkable;
    };

    /// Adds a triangle mesh. Refused (false, one log line naming `owner`) when a vertex is not
    /// finite, the index count is not a multiple of three or an index is out of range.
    bool AddMesh(std::vector<Vector3> vertices, std::vector<int> indices, NavMeshArea area,
                 const char* owner = "nav mesh source");
    /// Adds a box. Refused (false, one log line) when a value is not finite or a size is negative.
    bool AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size, NavMeshArea area,
                const char* owner = "nav mesh source");

    const std::vector<Mesh>& meshes() const { return meshes_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    bool empty() const { return meshes_.empty() && boxes_.empty(); }
    /// Triangles of all meshes and boxes together (twelve per box).
    std::size_t triangleCount() const;

private:
    std::vector<Mesh> meshes_;
    std::vector<Box> boxes_;
};

}  // namespace eng
