#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {
class UiDrawList;
struct UiBatch;
struct RenderStats;
}  // namespace eng

namespace eng::detail {

class GlProgram;
struct FrameLighting;

/// Draws a frame's interface triangles, each batch with its texture (clamped, mipmapped) or the
/// coverage atlas, alpha blended: the screen ones over what is in the bound target, without depth and
/// clipped by the scissor; the world ones in the 3D view, depth tested against it without writing
/// depth, seen from both sides and fogged as the scene is. Needs a current context.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// The screen triangles; call once a frame, after DrawWorld.
    void Draw(const UiDrawList& list, int width, int height, RenderStats& stats);
    /// The world triangles, in the order the list holds them.
    void DrawWorld(const UiDrawList& list, const FrameLighting& lighting, RenderStats& stats);

private:
    struct Upload {
        unsigned name = 0;
        std::int64_t lastUsed = 0;
    };
    /// A vertex array over its own vertex and index buffers.
    struct Buffers {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
    };
    unsigned TextureFor(const UiDrawList& list, const UiBatch& batch);
    void DrawBatches(const UiDrawList& list, const std::vector<UiBatch>& batches, GlProgram& program,
                     RenderStats& stats);
    void Collect();

    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlProgram> worldProgram_;
    Buffers screen_;
    Buffers world_;
    unsigned atlas_ = 0;
    std::uint64_t atlasVersion_ = 0;
    std::unordered_map<std::uint64_t, Upload> textures_;
    std::int64_t frame_ = 0;
};

}  // namespace eng::detail
