/*
 * Keeps one GPU copy of each mesh, keyed by mesh id. Get interleaves the vertex data, uploads it
 * and sets up the per-vertex attributes; BindWithInstances then points the per-instance attributes
 * at a range of an instance buffer, and must run before the mesh is drawn. Entries hold only weak
 * references, so the cache does not keep meshes alive, and Collect drops those whose mesh has
 * gone.
 */
#include "engine/render/detail/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/detail/ShaderSources.h"

namespace eng::detail {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, entry] : entries_) Free(entry.gpu);
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but it dangles once Collect erases the entry. A hit does not look at the mesh's data,
// so changes made under the same id are not uploaded.
const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (auto found = entries_.find(mesh->id()); found != entries_.end())
        return found->second.gpu;
    const bool weighted = !mesh->weights().empty();
    // Position, normal and uv take 8 floats (32 bytes); weights add 4 more (48 bytes). Normals,
    // uvs and any weights need an entry for every position.
    const std::size_t stride = weighted ? 12 : 8;
    std::vector<float> vertices;
    vertices.reserve(mesh->positions().size() * stride);
    for (std::size_t i = 0; i < mesh->positions().size(); ++i) {
        const Vector3 p = mesh->positions()[i];
        const Vector3 n = mesh->normals()[i];
        const Vector2 uv = mesh->uvs()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (weighted) {
            const Vector4 w = mesh->weights()[i];
            vertices.insert(vertices.end(), {w.x, w.y, w.z, w.w});
        }
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh->indices().size());
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const auto strideBytes = static_cast<GLsizei>(stride * sizeof(float));
    auto attribute = [&](GLuint location, GLint size, std::size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, strideBytes,
                              reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
    };
    attribute(shaders::kPosition, 3, 0);
    attribute(shaders::kNormal, 3, 3);
    attribute(shaders::kUv, 2, 6);
    if (weighted)
        attribute(shaders::kWeights, 4, 8);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left for BindWithInstances.
    for (GLuint location = shaders::kModel; location <= shaders::kUvTransform; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return entries_.emplace(mesh->id(), Entry{gpu, mesh}).first->second.gpu;
}

void GpuMeshCache::BindWithInstances(const GpuMesh& mesh, unsigned buffer, std::size_t offset) {
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    // Six groups of 4 floats fill the 96-byte instance: matrix columns at bytes 0 to 48, colour at
    // 64, uv transform at 80. Adding the offset lets a draw start at a later instance, such as 960
    // for the eleventh.
    for (GLuint column = 0; column < 6; ++column) {
        glVertexAttribPointer(shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
    }
}

void GpuMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An expired weak pointer means the last owner has released the mesh.
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace eng::detail
