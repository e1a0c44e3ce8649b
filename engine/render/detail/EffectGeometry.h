#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace eng {
struct RenderStats;
}

namespace eng::detail {

/// Camera-facing quads made on the CPU each frame (particles, lines), streamed to the GPU and drawn
/// in one call per Flush. Needs a current context.
class EffectGeometry {
public:
    EffectGeometry();
    ~EffectGeometry();
    EffectGeometry(const EffectGeometry&) = delete;
    EffectGeometry& operator=(const EffectGeometry&) = delete;

    /// Corners in order around the quad, uvs (0,0) (1,0) (1,1) (0,1).
    void AddQuad(const Vector3 (&corners)[4], Color color);
    bool empty() const { return vertices_.empty(); }
    /// Draws every quad added since the last Flush with the current program and state.
    void Flush(RenderStats& stats);

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;  // quads the index buffer covers
    std::vector<float> vertices_;
};

}  // namespace eng::detail
