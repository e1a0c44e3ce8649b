#pragma once

#include <memory>
#include <vector>

namespace eng {
class DebugLines;
struct Matrix4x4;
struct RenderStats;
}  // namespace eng

namespace eng::detail {

class GlProgram;

/// Draws a frame's DebugLines as one-pixel GL lines over what is already drawn (no depth test, so
/// colliders and paths inside or under geometry stay visible). Needs a current context.
class DebugLinePass {
public:
    DebugLinePass();
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    /// One draw call for every segment of `lines`; nothing when there are none.
    void Draw(const DebugLines& lines, const Matrix4x4& viewProjection, RenderStats& stats);

private:
    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<float> vertices_;
};

}  // namespace eng::detail
