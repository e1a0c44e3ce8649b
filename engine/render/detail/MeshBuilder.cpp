/*
 * Gathers vertices and indices for a mesh, turning each triangle to match its normals as it is
 * added. Indices from AddVertex feed AddTriangle, and Build hands the arrays over, so it comes
 * last.
 */
#include "engine/render/detail/MeshBuilder.h"

namespace eng::detail {

std::uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal.normalized());
    uvs_.push_back(uv);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is as long as twice the triangle's area, so this drops areas below about
    // 5e-8, which have no dependable facing.
    if (face.sqrMagnitude() < 1e-14f)
        return;
    const Vector3 normal = normals_[a] + normals_[b] + normals_[c];
    // A negative dot means the winding faces against the summed normals; swapping two corners
    // reverses it.
    if (Vector3::Dot(face, normal) < 0)
        std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(Vector3 center, Vector3 normal, Vector3 halfU, Vector3 halfV) {
    const std::uint32_t a = AddVertex(center - halfU - halfV, normal, {0, 0});
    const std::uint32_t b = AddVertex(center + halfU - halfV, normal, {1, 0});
    const std::uint32_t c = AddVertex(center + halfU + halfV, normal, {1, 1});
    const std::uint32_t d = AddVertex(center - halfU + halfV, normal, {0, 1});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::shared_ptr<const Mesh> distant) {
    auto mesh = std::make_shared<Mesh>(std::move(positions_), std::move(normals_), std::move(uvs_),
                                       std::move(indices_));
    mesh->SetDistant(std::move(distant));
    return mesh;
}

}  // namespace eng::detail
