/*
 * Collects quads as plain vertices and draws them together. AddQuad appends to a CPU array, and
 * Flush uploads that array, draws it through an index buffer shared by all flushes and empties it.
 * The index pattern is the same for every quad, so the buffer is rewritten only when a flush has
 * more quads than it covers.
 */
#include "engine/render/detail/EffectGeometry.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/RenderStats.h"
#include "engine/render/detail/ShaderSources.h"

namespace eng::detail {
namespace {

constexpr std::size_t kVertexFloats = 9;  // position 3, uv 2, colour 4

}  // namespace

EffectGeometry::EffectGeometry() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(kVertexFloats * sizeof(float));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    // The vertex array remembers this binding, so it has to be made while the array is bound.
    // Flush relies on it for both uploading and reading indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

EffectGeometry::~EffectGeometry() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// Writes four vertices of 9 floats. Corners must go around the outline, since Flush splits the
// quad along the diagonal from corner 0 to corner 2.
void EffectGeometry::AddQuad(const Vector3 (&corners)[4], Color color) {
    static constexpr float kUvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        vertices_.insert(vertices_.end(), {corners[k].x, corners[k].y, corners[k].z, kUvs[k][0], kUvs[k][1],
                                           color.r, color.g, color.b, color.a});
    }
}

void EffectGeometry::Flush(RenderStats& stats) {
    if (vertices_.empty())
        return;
    // A quad takes 36 floats, so 72 floats make 2 quads.
    const std::size_t quads = vertices_.size() / (kVertexFloats * 4);
    glBindVertexArray(vertexArray_);
    // Growing to twice the need spares rebuilds: 10 quads make a buffer for 20, a later 15 reuses
    // it, and 21 rebuilds it for 42.
    if (quads > indexQuads_) {
        indexQuads_ = quads * 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(indexQuads_ * 6);
        for (std::uint32_t q = 0; q < indexQuads_; ++q) {
            // Quad 1 starts at vertex 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
            const std::uint32_t v = q * 4;
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(quads) * 2;
    vertices_.clear();
}

}  // namespace eng::detail
