/*
 * Keeps a fixed set of vertices on the GPU and draws chosen runs of their triangles. The
 * constructor records the buffers and attribute layout in a vertex array; Pick gathers index runs
 * on the CPU, and Draw uploads them, draws them in one call and empties the list. The shader
 * program and render state are the caller's to set before Draw.
 */
#include "engine/render/detail/BakedGeometry.h"

#include <epoxy/gl.h>

#include <utility>

namespace eng::detail {

BakedGeometry::BakedGeometry(const std::vector<float>& vertices, std::initializer_list<Attribute> layout,
                             std::vector<std::uint32_t> indices)
    : indices_(std::move(indices)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Attributes are tightly interleaved: float counts 3, 3 and 2 give a stride of 8 floats (32
    // bytes) and byte offsets 0, 12 and 24.
    int stride = 0;
    for (const Attribute& a : layout) stride += a.floats;
    std::size_t offset = 0;
    for (const Attribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride * static_cast<int>(sizeof(float))),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(a.floats);
    }
    glBindVertexArray(0);
}

BakedGeometry::~BakedGeometry() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// The run first to first + count must lie inside indices_; nothing here checks it. Picking a run
// twice draws it twice.
void BakedGeometry::Pick(std::uint32_t first, std::uint32_t count) {
    picked_.insert(picked_.end(), indices_.begin() + first, indices_.begin() + first + count);
}

void BakedGeometry::Draw() {
    glBindVertexArray(vertexArray_);
    // A fresh store each draw lets the driver keep drawing from the last one without waiting.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(picked_.size() * sizeof(std::uint32_t)),
                 picked_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(picked_.size()), GL_UNSIGNED_INT, nullptr);
    picked_.clear();
}

}  // namespace eng::detail
