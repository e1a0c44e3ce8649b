#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {
class UiDrawList;
struct UiBatch;
struct RenderStats;
}  // namespace eng

namespace eng::detail {

class GlProgram;

/// Draws a frame's interface triangles over what is in the bound target: alpha blended, without
/// depth, each batch with its texture (clamped, mipmapped) or the coverage atlas, clipped by the
/// scissor. Needs a current context.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const UiDrawList& list, int width, int height, RenderStats& stats);

private:
    struct Upload {
        unsigned name = 0;
        std::int64_t lastUsed = 0;
    };
    unsigned TextureFor(const UiDrawList& list, const UiBatch& batch);
    void Collect();

    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned atlas_ = 0;
    std::uint64_t atlasVersion_ = 0;
    std::unordered_map<std::uint64_t, Upload> textures_;
    std::int64_t frame_ = 0;
};

}  // namespace eng::detail
