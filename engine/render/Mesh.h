#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Bounds.h"

namespace eng {

/// Triangle mesh data in the object's local space. Front faces wind clockwise seen from outside
/// (so Cross(b - a, c - a) points along the outward normal in the world's left-handed axes).
/// Meshes are shared as `std::shared_ptr<const Mesh>`; the renderer uploads each once, keyed by id.
class Mesh {
public:
    /// Makes a mesh; every channel present must have one entry per position. Missing normals are
    /// computed from the faces, missing uvs are zero. Indices beyond the vertices, or a count that is
    /// not a multiple of three, are an error the caller checks with Validate first.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Vector2> uvs,
         std::vector<std::uint32_t> indices, std::vector<Vector4> weights = {});

    /// An empty string when the data can make a mesh, else what is wrong with it.
    static const char* Validate(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                                const std::vector<Vector2>& uvs, const std::vector<std::uint32_t>& indices);

    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    /// Per-vertex blend weights of up to four texture layers (terrains); empty for other meshes.
    const std::vector<Vector4>& weights() const { return weights_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    /// Unique for the life of the process.
    std::uint64_t id() const { return id_; }
    /// A coarser version of the same shape, drawn instead where the mesh spans only a few pixels;
    /// null when there is none.
    const std::shared_ptr<const Mesh>& distant() const { return distant_; }
    /// Gives the mesh its coarser version, before the mesh is shared.
    void SetDistant(std::shared_ptr<const Mesh> distant) { distant_ = std::move(distant); }

private:
    void ComputeNormals();

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<Vector4> weights_;
    Bounds bounds_;
    std::uint64_t id_;
    std::shared_ptr<const Mesh> distant_;
};

}  // namespace eng
