#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {
class Mesh;
}

namespace eng::detail {

/// One mesh's vertex array, vertex buffer and index buffer on the GPU.
struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

/// Float layout of one instance in an instance buffer: model matrix (16, column-major), colour (4),
/// uv scale and offset (4).
inline constexpr std::size_t kInstanceFloats = 24;

/// Uploads each mesh once and keeps it while the mesh lives. Needs a current context.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The uploaded mesh, uploading it first if needed.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    /// Binds the mesh's vertex array with its per-instance attributes reading `buffer` from byte
    /// `offset` (instances laid out as kInstanceFloats floats each).
    static void BindWithInstances(const GpuMesh& mesh, unsigned buffer, std::size_t offset);
    /// Frees the GPU copies of meshes that no longer exist.
    void Collect();

private:
    struct Entry {
        GpuMesh gpu;
        std::weak_ptr<const Mesh> mesh;
    };
    static void Free(GpuMesh& gpu);

    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace eng::detail
