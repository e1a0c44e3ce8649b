#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

namespace eng {

class Camera;
class World;
namespace detail {
class DebugLinePass;
class EffectGeometry;
class FrameTarget;
class GlProgram;
class GpuMeshCache;
class GpuTextureCache;
class GpuTimer;
class InstanceBatches;
class SettledItems;
class ShadowLayers;
class ShadowView;
class StaticBatches;
class UiPass;
struct DrawItem;
struct FrameLighting;
}  // namespace detail

/// Draws a world's main camera view with OpenGL 3.3 core, once a frame in the world's Render phase:
/// sky or clear colour, the sun's shadow map (the casters that stand still are drawn into it once and
/// kept while they, the sun and the shadowed part of the view stay put; moving ones are drawn over
/// them each frame), opaque meshes after frustum culling (those that stand still from static batches
/// in world space, moving ones instanced by mesh and texture), terrains, transparent meshes back to
/// front, particles and lines, with ambient light and distance fog, then the world-space interface
/// (UiDrawList). The frame's DebugLines are drawn over the scene, and the screen interface over
/// everything, also without a camera. Frames are
/// drawn into an offscreen target of the set size and, when a window size is set, copied to the
/// window's framebuffer. Needs the GL context (a Window) current and alive for its whole life;
/// destroy it before the window and before the world.
class Renderer {
public:
    explicit Renderer(World& world);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Size of the frames drawn, in pixels (at least 1 x 1).
    void SetTargetSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Copies every frame to the default framebuffer at this size; 0 x 0 (the default) does not.
    void SetWindowSize(int width, int height);

    /// Draws one frame now; the Render phase calls this.
    void RenderFrame();
    /// Waits until the GPU has finished every frame drawn so far.
    void Finish() const;
    /// The last frame, rows from the top, opaque.
    Texture CaptureFrame() const;
    /// What the last frame drew.
    const RenderStats& stats() const { return stats_; }

private:
    // `pixelScale`: how many pixels a world unit spans at a distance of one.
    void Gather(const detail::FrameLighting& lighting, float pixelScale);
    void DrawShadows(detail::FrameLighting& lighting, Camera& camera);
    void DrawSettledCasters(const detail::ShadowView& view);
    void DrawMovingCasters(const detail::ShadowView& view, Vector3 eye);
    void DrawSky(Camera& camera, const detail::FrameLighting& lighting);
    void DrawMeshes(const detail::FrameLighting& lighting, bool transparent);
    void DrawTerrains(const detail::FrameLighting& lighting);
    void DrawEffects(Camera& camera, const detail::FrameLighting& lighting);
    void ApplyLighting(detail::GlProgram& program, const detail::FrameLighting& lighting) const;

    World& world_;
    std::uint64_t system_ = 0;
    int width_ = 1280;
    int height_ = 720;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    std::int64_t frames_ = 0;
    RenderStats stats_;
    std::unique_ptr<detail::FrameTarget> target_;
    std::unique_ptr<detail::ShadowLayers> shadowLayers_;
    // The view the settled casters were last drawn for, and which bake of the static batches they
    // came from: the settled layer is drawn again when either no longer serves.
    std::unique_ptr<detail::ShadowView> settledView_;
    std::uint64_t settledBake_ = 0;
    std::unique_ptr<detail::GpuMeshCache> meshes_;
    std::unique_ptr<detail::GpuTextureCache> textures_;
    std::unique_ptr<detail::GpuTimer> timer_;
    // One instance stream per pass: a pass never refills a buffer that earlier draws of the frame
    // still read from.
    std::unique_ptr<detail::InstanceBatches> shadowBatches_;
    std::unique_ptr<detail::InstanceBatches> opaqueBatches_;
    std::unique_ptr<detail::InstanceBatches> transparentBatches_;
    std::unique_ptr<detail::InstanceBatches> terrainBatches_;
    std::unique_ptr<detail::SettledItems> settled_;
    std::unique_ptr<detail::StaticBatches> statics_;
    std::unique_ptr<detail::EffectGeometry> effects_;
    std::unique_ptr<detail::DebugLinePass> debugLines_;
    std::unique_ptr<detail::UiPass> ui_;
    std::unique_ptr<detail::GlProgram> meshProgram_;
    std::unique_ptr<detail::GlProgram> terrainProgram_;
    std::unique_ptr<detail::GlProgram> shadowProgram_;
    std::unique_ptr<detail::GlProgram> bakedProgram_;
    std::unique_ptr<detail::GlProgram> bakedShadowProgram_;
    std::unique_ptr<detail::GlProgram> skyProgram_;
    std::unique_ptr<detail::GlProgram> effectProgram_;
    unsigned skyVertexArray_ = 0;
    std::vector<detail::DrawItem> items_;
    std::vector<std::uint32_t> chosen_;
};

}  // namespace eng
