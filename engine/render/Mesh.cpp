/*
 * Turns raw vertex arrays into a mesh with an id, bounds and a full set of normals and uvs.
 * Validate is the separate check that callers run on the arrays first. The constructor then
 * replaces channels of the wrong length instead of rejecting them, and indexes positions without
 * range checks.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<std::uint64_t> g_nextMeshId{1};

}  // namespace

Mesh::Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Vector2> uvs,
           std::vector<std::uint32_t> indices, std::vector<Vector4> weights)
    : positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)),
      weights_(std::move(weights)),
      id_(g_nextMeshId.fetch_add(1)) {
    // A channel of the wrong length is replaced whole, even if it was partly filled. Weights are
    // dropped instead.
    if (uvs_.size() != positions_.size())
        uvs_.assign(positions_.size(), Vector2{});
    if (normals_.size() != positions_.size())
        ComputeNormals();
    if (!weights_.empty() && weights_.size() != positions_.size())
        weights_.clear();
    if (positions_.empty())
        return;
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    Vector3 low = positions_[0];
    Vector3 high = positions_[0];
    for (const Vector3& p : positions_) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    // Centre and half size: x from 1 to 5 gives centre 3 and half size 2.
    bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
}

const char* Mesh::Validate(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                           const std::vector<Vector2>& uvs, const std::vector<std::uint32_t>& indices) {
    if (positions.empty() || indices.empty())
        return "it has no vertices or no triangles";
    if (indices.size() % 3 != 0)
        return "its index count is not a multiple of 3";
    if (!normals.empty() && normals.size() != positions.size())
        return "it has a different number of normals and vertices";
    if (!uvs.empty() && uvs.size() != positions.size())
        return "it has a different number of uvs and vertices";
    for (std::uint32_t i : indices) {
        if (i >= positions.size())
            return "an index points past the last vertex";
    }
    return "";
}

void Mesh::ComputeNormals() {
    normals_.assign(positions_.size(), Vector3{});
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const Vector3 a = positions_[indices_[t]];
        // Left unnormalized, the cross product grows with the triangle's area, so large faces
        // weigh more in a shared vertex's normal.
        const Vector3 n = Vector3::Cross(positions_[indices_[t + 1]] - a, positions_[indices_[t + 2]] - a);
        for (int k = 0; k < 3; ++k) normals_[indices_[t + k]] += n;
    }
    // Vertices that no triangle uses, or whose face normals cancel out, have no direction to
    // normalize and get up.
    for (Vector3& n : normals_) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up;
}

}  // namespace eng
