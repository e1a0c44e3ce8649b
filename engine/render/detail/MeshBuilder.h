#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace eng::detail {

/// Collects vertices and triangles for procedural meshes. Triangles are wound to face along their
/// vertices' normals, so builders need not track winding by hand.
class MeshBuilder {
public:
    std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    /// Adds the triangle facing the side its vertex normals point to; drops degenerate ones.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A flat rectangle centred at `center` spanning +-`halfU` and +-`halfV`, facing `normal`,
    /// its uvs running 0 to 1 along halfU and halfV.
    void AddQuad(Vector3 center, Vector3 normal, Vector3 halfU, Vector3 halfV);
    /// A grid of rows x columns vertices, `at(u, v)` giving position and normal for u, v in [0, 1].
    template <class At>
    void AddGrid(int columns, int rows, At at) {
        const auto first = static_cast<std::uint32_t>(positions_.size());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(columns - 1);
                const float v = static_cast<float>(r) / static_cast<float>(rows - 1);
                Vector3 position;
                Vector3 normal;
                at(u, v, position, normal);
                AddVertex(position, normal, {u, v});
            }
        }
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const std::uint32_t i = first + static_cast<std::uint32_t>(r * columns + c);
                const auto w = static_cast<std::uint32_t>(columns);
                AddTriangle(i, i + w, i + w + 1);
                AddTriangle(i, i + w + 1, i + 1);
            }
        }
    }

    /// The mesh built so far, with a coarser version of itself when one is given.
    std::shared_ptr<const Mesh> Build(std::shared_ptr<const Mesh> distant = nullptr);

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace eng::detail
