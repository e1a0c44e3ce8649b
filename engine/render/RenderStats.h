#pragma once

#include <cstdint>

namespace eng {

/// What the renderer did in one frame.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// GPU time of a recent frame (timer queries are read a few frames late), milliseconds.
    double gpuMilliseconds = 0;
    /// Mesh renderers that passed frustum culling for the camera.
    int visibleRenderers = 0;
};

}  // namespace eng
