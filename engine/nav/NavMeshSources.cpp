/*
 * Collects and checks the input of a nav-mesh bake. AddMesh and AddBox finish their tests before
 * they store anything, so a refused piece leaves the collection as it was, and a reader of
 * meshes() can look up vertices by index without range checks of its own.
 */
#include "engine/nav/NavMeshSources.h"

#include <cmath>
#include <string>

#include "engine/core/log/Log.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool NavMeshSources::AddMesh(std::vector<Vector3> vertices, std::vector<int> indices, NavMeshArea area,
                             const char* owner) {
    // Empty while the mesh is good. Once set it stops the loops below, so the first problem found
    // is the one logged.
    std::string problem;
    if (indices.size() % 3 != 0) {
        problem = std::to_string(indices.size()) + " indices do not make whole triangles";
    }
    for (std::size_t i = 0; problem.empty() && i < vertices.size(); ++i) {
        if (!Finite(vertices[i]))
            problem = "vertex " + std::to_string(i) + " is not finite";
    }
    for (std::size_t i = 0; problem.empty() && i < indices.size(); ++i) {
        // With 4 vertices the valid indices are 0 to 3; a mesh without vertices passes only if it
        // has no indices either.
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            problem = "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                      ") is not one of the " + std::to_string(vertices.size()) + " vertices";
        }
    }
    if (!problem.empty()) {
        Log::Error(std::string(owner) + ": mesh ignored: " + problem);
        return false;
    }
    meshes_.push_back({std::move(vertices), std::move(indices), area});
    return true;
}

bool NavMeshSources::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size,
                            NavMeshArea area, const char* owner) {
    const bool rotationOk = std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                            std::isfinite(rotation.z) && std::isfinite(rotation.w);
    // Zero is allowed, so a flat box passes.
    if (!Finite(center) || !Finite(size) || !rotationOk || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error(std::string(owner) + ": box ignored: its centre, rotation or size is not " +
                   "finite, or a size is negative");
        return false;
    }
    boxes_.push_back({center, rotation, size, area});
    return true;
}

std::size_t NavMeshSources::triangleCount() const {
    // Six faces of two triangles each: one box and a mesh of 6 indices give 12 + 2 = 14.
    std::size_t count = boxes_.size() * 12;
    for (const Mesh& mesh : meshes_) count += mesh.indices.size() / 3;
    return count;
}

}  // namespace eng
