/*
 * Sorts the chosen items, merges neighbours that share a mesh and texture into batches, and
 * streams one block of floats per item into a single buffer. Build refills the batch list and that
 * buffer together, and Draw walks the list, pointing each mesh at its part of the buffer. Draw
 * therefore shows whatever the last Build left, and `chosen` comes back reordered.
 */
#include "engine/render/detail/InstanceBatches.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderStats.h"
#include "engine/render/detail/GpuMeshCache.h"

namespace eng::detail {

InstanceBatches::InstanceBatches() {
    glGenBuffers(1, &buffer_);
}

InstanceBatches::~InstanceBatches() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBatches::Build(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& chosen,
                            Order order, Vector3 eye) {
    switch (order) {
        case Order::ByMesh:
            std::sort(chosen.begin(), chosen.end(), [&items](std::uint32_t a, std::uint32_t b) {
                return items[a].meshId < items[b].meshId;
            });
            break;
        case Order::ByMeshAndTexture:
            std::sort(chosen.begin(), chosen.end(), [&items](std::uint32_t a, std::uint32_t b) {
                const DrawItem& x = items[a];
                const DrawItem& y = items[b];
                return x.meshId != y.meshId ? x.meshId < y.meshId : x.texture < y.texture;
            });
            break;
        case Order::BackToFront:
            std::sort(chosen.begin(), chosen.end(), [&items, eye](std::uint32_t a, std::uint32_t b) {
                // Squared distances sort the same as distances, so no square root is needed.
                // Farthest first lets nearer transparent surfaces blend over those behind them.
                return (items[a].center - eye).sqrMagnitude() > (items[b].center - eye).sqrMagnitude();
            });
            break;
    }
    // Under ByMesh every batch gets texture 0, so differing textures do not split a batch.
    const bool textured = order != Order::ByMesh;
    instances_.clear();
    batches_.clear();
    instances_.reserve(chosen.size() * kInstanceFloats);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const DrawItem& item = items[chosen[i]];
        const unsigned texture = textured ? item.texture : 0;
        // Only neighbours merge, so the order set above is kept: meshes A, A, B, A with one
        // texture give three batches with first 0, 2, 3 and count 2, 1, 1.
        if (batches_.empty() || batches_.back().mesh != item.mesh || batches_.back().texture != texture)
            batches_.push_back({item.mesh, texture, i, 0, item.triangles});
        ++batches_.back().count;
        // The floats added per item must number kInstanceFloats, since Draw turns `first` into a
        // byte offset with that constant.
        instances_.insert(instances_.end(), item.model.m.begin(), item.model.m.end());
        instances_.insert(instances_.end(),
                          {item.color.r, item.color.g, item.color.b, item.color.a, item.uvTransform.x,
                           item.uvTransform.y, item.uvTransform.z, item.uvTransform.w});
    }
    if (instances_.empty())
        return;
    const std::size_t bytes = instances_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each frame lets the driver keep drawing from the last one without waiting.
    capacity_ = std::max(bytes, capacity_);
    // The store keeps its largest size so far; only the first `bytes` of it are filled.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void InstanceBatches::Draw(bool bindTextures, RenderStats& stats) const {
    for (const Batch& batch : batches_) {
        if (bindTextures) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        }
        GpuMeshCache::BindWithInstances(*batch.mesh, buffer_, batch.first * kInstanceFloats * sizeof(float));
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(batch.triangles) * batch.count;
    }
}

}  // namespace eng::detail
