#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/detail/DrawItem.h"

namespace eng {
struct RenderStats;
}

namespace eng::detail {

/// Groups draw items into instanced draw calls and streams their per-instance data to the GPU.
/// Needs a current context.
class InstanceBatches {
public:
    enum class Order {
        ByMesh,            // shadow casters: the texture does not matter
        ByMeshAndTexture,  // opaque surfaces
        BackToFront,       // transparent surfaces: sorted by distance, neighbours merged
    };

    InstanceBatches();
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    /// Makes the batches for the chosen items (`chosen` indexes `items`) and uploads their instances.
    /// `eye` is the camera position for BackToFront.
    void Build(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& chosen, Order order,
               Vector3 eye);
    /// Issues one instanced draw per batch, binding each batch's texture to unit 0 when asked, and
    /// counts them in `stats`.
    void Draw(bool bindTextures, RenderStats& stats) const;

private:
    struct Batch {
        const GpuMesh* mesh;
        unsigned texture;
        std::size_t first;  // instance index in the buffer
        int count;
        int triangles;  // per instance
    };

    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;  // bytes
    std::vector<float> instances_;
    std::vector<Batch> batches_;
};

}  // namespace eng::detail
