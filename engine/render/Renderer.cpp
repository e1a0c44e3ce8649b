#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/detail/DebugLinePass.h"
#include "engine/render/detail/DrawItem.h"
#include "engine/render/detail/EffectGeometry.h"
#include "engine/render/detail/FrameLighting.h"
#include "engine/render/detail/FrameTarget.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/GpuTimer.h"
#include "engine/render/detail/InstanceBatches.h"
#include "engine/render/detail/SettledItems.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/ShadowLayers.h"
#include "engine/render/detail/ShadowView.h"
#include "engine/render/detail/StaticBatches.h"
#include "engine/render/detail/UiPass.h"

namespace eng {
namespace {

using detail::DrawItem;
using detail::FrameLighting;
using detail::InstanceBatches;
using namespace detail::shaders;

constexpr int kShadowMapSize = 2048;
// Meshes narrower than this on screen, in pixels (or in the shadow map, in texels), are drawn from
// their distant versions.
constexpr float kDistantPixels = 24;
// Unused GPU copies are freed this often, in frames.
constexpr std::int64_t kCollectEvery = 300;
constexpr int kShadowUnit = 1;
constexpr int kFirstLayerUnit = 2;

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

std::unique_ptr<detail::GlProgram> MakeProgram(const char* name, std::initializer_list<const char*> vertex,
                                               std::initializer_list<const char*> fragment) {
    return std::make_unique<detail::GlProgram>(name, vertex, fragment);
}

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Draws the chosen items that are not in the static batches, instanced.
void DrawInstanced(InstanceBatches& batches, const std::vector<DrawItem>& items,
                   std::vector<std::uint32_t>& chosen, InstanceBatches::Order order, Vector3 eye,
                   bool bindTextures, RenderStats& stats) {
    std::erase_if(chosen, [&items](std::uint32_t i) { return items[i].bakedSlot >= 0; });
    batches.Build(items, chosen, order, eye);
    batches.Draw(bindTextures, stats);
}

}  // namespace

Renderer::Renderer(World& world)
    : world_(world),
      target_(std::make_unique<detail::FrameTarget>()),
      shadowLayers_(std::make_unique<detail::ShadowLayers>(kShadowMapSize)),
      meshes_(std::make_unique<detail::GpuMeshCache>()),
      textures_(std::make_unique<detail::GpuTextureCache>()),
      timer_(std::make_unique<detail::GpuTimer>()),
      shadowBatches_(std::make_unique<InstanceBatches>()),
      opaqueBatches_(std::make_unique<InstanceBatches>()),
      transparentBatches_(std::make_unique<InstanceBatches>()),
      terrainBatches_(std::make_unique<InstanceBatches>()),
      settled_(std::make_unique<detail::SettledItems>()),
      statics_(std::make_unique<detail::StaticBatches>()),
      effects_(std::make_unique<detail::EffectGeometry>()),
      debugLines_(std::make_unique<detail::DebugLinePass>()),
      ui_(std::make_unique<detail::UiPass>()),
      meshProgram_(MakeProgram("mesh", {kVersion, kMeshInputs, kShadowCoordinates, kMeshVertex},
                               {kVersion, kLighting, kMeshFragment})),
      terrainProgram_(MakeProgram("terrain",
                                  {kVersion, kTerrainDefine, kMeshInputs, kShadowCoordinates, kMeshVertex},
                                  {kVersion, kLighting, kTerrainFragment})),
      shadowProgram_(
          MakeProgram("shadow", {kVersion, kMeshInputs, kShadowVertex}, {kVersion, kShadowFragment})),
      bakedProgram_(MakeProgram("baked", {kVersion, kShadowCoordinates, kBakedVertex},
                                {kVersion, kLayeredDefine, kLighting, kMeshFragment})),
      bakedShadowProgram_(
          MakeProgram("baked shadow", {kVersion, kBakedShadowVertex}, {kVersion, kShadowFragment})),
      skyProgram_(MakeProgram("sky", {kVersion, kSkyVertex}, {kVersion, kSkyFragment})),
      effectProgram_(MakeProgram("effect", {kVersion, kEffectVertex}, {kVersion, kEffectFragment})) {
    glGenVertexArrays(1, &skyVertexArray_);
    system_ = world_.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
    world_.RemoveSystem(system_);
    glDeleteVertexArrays(1, &skyVertexArray_);
}

void Renderer::SetTargetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Renderer::SetWindowSize(int width, int height) {
    windowWidth_ = std::max(width, 0);
    windowHeight_ = std::max(height, 0);
}

void Renderer::Finish() const {
    glFinish();
}

Texture Renderer::CaptureFrame() const {
    return target_->Read();
}

void Renderer::RenderFrame() {
    stats_ = {};
    timer_->Begin();
    target_->Bind(width_, height_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise as the engine's left-handed meshes are seen from outside.
    glFrontFace(GL_CW);

    RenderScene& scene = world_.Service<RenderScene>();
    Camera* camera = scene.mainCamera();
    if (camera)
        camera->SetPixelSize(width_, height_);
    // Before the 3D view, which draws the world canvases.
    UiDrawList& ui = world_.Service<UiDrawList>();
    ui.Build(width_, height_, camera);
    if (!camera) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        FrameLighting lighting;
        lighting.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        lighting.cameraPosition = camera->transform().position();
        lighting.ambient = Rgb(RenderEnvironment::kDefaultAmbient);
        if (const RenderEnvironment* environment = scene.environment()) {
            lighting.ambient = Rgb(environment->ambientColor());
            lighting.fogColor = Rgb(environment->fogColor());
            lighting.fog = {environment->fogStart(), environment->fogEnd(), environment->fog() ? 1.0f : 0.0f};
        }
        if (Light* sun = scene.sun()) {
            lighting.lightDirection = sun->transform().forward().normalized();
            lighting.lightColor = Rgb(sun->color() * sun->intensity());
        }
        Gather(lighting,
               static_cast<float>(height_) / (2 * std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f)));
        if (Light* sun = scene.sun(); sun && sun->shadows() && sun->shadowStrength() > 0) {
            DrawShadows(lighting, *camera);
            target_->Bind(width_, height_);
        }
        const bool sky = camera->clear() != CameraClear::SolidColor;
        if (sky) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            const Color c = camera->backgroundColor();
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawMeshes(lighting, false);
        DrawTerrains(lighting);
        // After the opaque surfaces, so the sky is shaded only where none of them is.
        if (sky)
            DrawSky(*camera, lighting);
        DrawMeshes(lighting, true);
        DrawEffects(*camera, lighting);
        ui_->DrawWorld(ui, lighting, stats_);
        debugLines_->Draw(world_.Service<DebugLines>(), lighting.viewProjection, stats_);
    }
    ui_->Draw(ui, width_, height_, stats_);
    if (windowWidth_ > 0 && windowHeight_ > 0)
        target_->BlitToWindow(windowWidth_, windowHeight_);
    timer_->End();
    stats_.gpuMilliseconds = timer_->lastMilliseconds();
    if (++frames_ % kCollectEvery == 0) {
        meshes_->Collect();
        textures_->Collect();
    }
}

void Renderer::Gather(const FrameLighting& lighting, float pixelScale) {
    const Frustum frustum(lighting.viewProjection);
    items_.clear();
    for (MeshRenderer* renderer : world_.Service<RenderScene>().All<MeshRenderer>()) {
        const std::shared_ptr<const Mesh>& mesh = renderer->ResolvedMesh();
        if (!mesh || mesh->indices().empty())
            continue;
        const Transform& t = renderer->transform();
        const Vector3 scale = t.lossyScale();
        const Material& material = renderer->material();
        DrawItem item;
        item.owner = renderer;
        item.source = mesh.get();
        item.mesh = &meshes_->Get(mesh);
        item.meshId = mesh->id();
        item.texture = textures_->Get(renderer->ResolvedTexture());
        item.image = renderer->ResolvedTexture().get();
        item.model = Matrix4x4::TRS(t.position(), t.rotation(), scale);
        item.color = material.color;
        item.uvTransform = {material.tiling.x, material.tiling.y, 0, 0};
        item.center = item.model.MultiplyPoint3x4(mesh->bounds().center);
        item.radius = Vector3::Scale(mesh->bounds().extents, Abs(scale)).magnitude();
        item.triangles = static_cast<int>(mesh->triangleCount());
        item.transparent = material.transparent;
        item.castShadows = renderer->castShadows();
        item.bakeable = !material.transparent && mesh->weights().empty();
        item.visible = frustum.IntersectsSphere(item.center, item.radius);
        item.distant =
            mesh->distant() && 2 * item.radius * pixelScale <
                                   kDistantPixels * Vector3::Distance(item.center, lighting.cameraPosition);
        stats_.visibleRenderers += item.visible ? 1 : 0;
        items_.push_back(item);
    }
    if (settled_->Update(items_))
        statics_->Bake(items_);
    // Settling goes by the mesh renderers' own meshes; the static batches hold both versions.
    for (DrawItem& item : items_) {
        if (item.bakedSlot >= 0 || !item.distant)
            continue;
        const std::shared_ptr<const Mesh>& distant = item.source->distant();
        item.source = distant.get();
        item.mesh = &meshes_->Get(distant);
        item.meshId = distant->id();
        item.triangles = static_cast<int>(distant->triangleCount());
    }
}

void Renderer::DrawShadows(FrameLighting& lighting, Camera& camera) {
    Light& sun = *world_.Service<RenderScene>().sun();
    const Transform& eye = camera.transform();
    const Quaternion cameraRotation = eye.rotation();
    const float tanHalf = std::tan(camera.fieldOfView() * Mathf::Deg2Rad * 0.5f);
    const float distances[2] = {camera.nearClipPlane(),
                                std::min(sun.shadowDistance(), camera.farClipPlane())};
    // The shadow map covers a sphere around the slice of the view it shadows, so its size does not
    // change as the camera turns.
    Vector3 corners[8];
    Vector3 center;
    for (int i = 0; i < 8; ++i) {
        const float d = distances[i / 4];
        const float sx = (i & 1) ? 1.0f : -1.0f;
        const float sy = (i & 2) ? 1.0f : -1.0f;
        corners[i] = eye.position() +
                     cameraRotation * Vector3(sx * d * tanHalf * camera.aspect(), sy * d * tanHalf, d);
        center += corners[i] * 0.125f;
    }
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, center));

    // The map must not stay bound for sampling while it is drawn into.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Both faces cast, so open shapes (planes, quads) throw shadows too; the offset keeps lit
    // surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const int size = shadowLayers_->size();
    if (!settledView_ || settledBake_ != statics_->bakes() ||
        !settledView_->Serves(lighting.lightDirection, center, radius, size)) {
        settledView_ = std::make_unique<detail::ShadowView>(
            detail::ShadowView::Fit(lighting.lightDirection, center, radius, size));
        settledBake_ = statics_->bakes();
        DrawSettledCasters(*settledView_);
    }
    const detail::ShadowView& view = *settledView_;
    lighting.lightViewProjection = view.viewProjection();
    lighting.shadowStrength = sun.shadowStrength();
    lighting.shadowTexel = 1.0f / static_cast<float>(size);
    lighting.shadowNormalOffset = view.texel() * 1.5f;
    DrawMovingCasters(view, lighting.cameraPosition);
    glEnable(GL_CULL_FACE);
}

void Renderer::DrawSettledCasters(const detail::ShadowView& view) {
    const Frustum frustum(view.viewProjection());
    chosen_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (item.bakedSlot >= 0 && item.castShadows && frustum.IntersectsSphere(item.center, item.radius))
            chosen_.push_back(i);
    }
    shadowLayers_->BeginSettled();
    bakedShadowProgram_->Use();
    bakedShadowProgram_->Set("uViewProj", view.viewProjection());
    statics_->DrawPositions(items_, chosen_, kDistantPixels * view.texel(), stats_);
}

void Renderer::DrawMovingCasters(const detail::ShadowView& view, Vector3 eye) {
    const Frustum frustum(view.viewProjection());
    chosen_.clear();
    detail::TexelRect area;
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (item.bakedSlot < 0 && item.castShadows && !item.transparent &&
            frustum.IntersectsSphere(item.center, item.radius)) {
            chosen_.push_back(i);
            area = area.United(view.Covering(item.center, item.radius));
        }
    }
    shadowLayers_->BeginMoving(area);
    if (!chosen_.empty()) {
        shadowProgram_->Use();
        shadowProgram_->Set("uViewProj", view.viewProjection());
        shadowBatches_->Build(items_, chosen_, InstanceBatches::Order::ByMesh, eye);
        shadowBatches_->Draw(false, stats_);
    }
    shadowLayers_->End();
}

void Renderer::DrawSky(Camera& camera, const FrameLighting& lighting) {
    // The sky lies on the far plane: it fills the pixels still at the cleared depth.
    glDepthMask(GL_FALSE);
    skyProgram_->Use();
    skyProgram_->Set("uInverseViewProj", lighting.viewProjection.inverse());
    skyProgram_->Set("uCameraPosition", lighting.cameraPosition);
    skyProgram_->Set("uTop", Rgb(camera.skyTopColor()));
    skyProgram_->Set("uHorizon", Rgb(camera.skyHorizonColor()));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

void Renderer::ApplyLighting(detail::GlProgram& program, const FrameLighting& lighting) const {
    program.Use();
    program.Set("uViewProj", lighting.viewProjection);
    program.Set("uCameraPosition", lighting.cameraPosition);
    program.Set("uLightDirection", lighting.lightDirection);
    program.Set("uLightColor", lighting.lightColor);
    program.Set("uAmbient", lighting.ambient);
    program.Set("uFogColor", lighting.fogColor);
    program.Set("uFog", lighting.fog);
    program.Set("uLightViewProj", lighting.lightViewProjection);
    program.Set("uShadowStrength", lighting.shadowStrength);
    program.Set("uShadowTexel", lighting.shadowTexel);
    program.Set("uShadowNormalOffset", lighting.shadowNormalOffset);
    program.Set("uShadowMap", kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowLayers_->texture());
}

void Renderer::DrawMeshes(const FrameLighting& lighting, bool transparent) {
    chosen_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        if (items_[i].visible && items_[i].transparent == transparent)
            chosen_.push_back(i);
    }
    if (chosen_.empty())
        return;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    if (!transparent) {
        ApplyLighting(*bakedProgram_, lighting);
        bakedProgram_->Set("uMainTexture", 0);
        statics_->DrawLit(items_, chosen_, lighting.cameraPosition, stats_);
    }
    ApplyLighting(*meshProgram_, lighting);
    meshProgram_->Set("uMainTexture", 0);
    DrawInstanced(
        transparent ? *transparentBatches_ : *opaqueBatches_, items_, chosen_,
        transparent ? InstanceBatches::Order::BackToFront : InstanceBatches::Order::ByMeshAndTexture,
        lighting.cameraPosition, true, stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawTerrains(const FrameLighting& lighting) {
    const auto& terrains = world_.Service<RenderScene>().All<Terrain>();
    if (terrains.empty())
        return;
    const Frustum frustum(lighting.viewProjection);
    auto& library = world_.Service<TextureLibrary>();
    ApplyLighting(*terrainProgram_, lighting);
    std::vector<DrawItem> one(1);
    std::vector<std::uint32_t> first{0};
    for (Terrain* terrain : terrains) {
        const std::shared_ptr<const Mesh>& mesh = terrain->mesh();
        DrawItem& item = one[0];
        const Vector3 origin = terrain->transform().position();
        item.mesh = &meshes_->Get(mesh);
        item.meshId = mesh->id();
        item.model = Matrix4x4::TRS(origin, Quaternion::identity, Vector3::one);
        item.color = Color::white;
        item.center = origin + mesh->bounds().center;
        item.radius = mesh->bounds().extents.magnitude();
        item.triangles = static_cast<int>(mesh->triangleCount());
        if (!frustum.IntersectsSphere(item.center, item.radius))
            continue;
        const auto& layers = terrain->layers();
        for (int k = 0; k < Terrain::kMaxLayers; ++k) {
            static constexpr const char* kSamplers[] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
            static constexpr const char* kTilings[] = {"uTiling[0]", "uTiling[1]", "uTiling[2]",
                                                       "uTiling[3]"};
            static constexpr const char* kColors[] = {"uLayerColor[0]", "uLayerColor[1]", "uLayerColor[2]",
                                                      "uLayerColor[3]"};
            const bool present = k < static_cast<int>(layers.size());
            glActiveTexture(GL_TEXTURE0 + kFirstLayerUnit + k);
            glBindTexture(GL_TEXTURE_2D, textures_->Get(present ? library.Get(layers[k].texture) : nullptr));
            terrainProgram_->Set(kSamplers[k], kFirstLayerUnit + k);
            terrainProgram_->Set(kTilings[k], present ? layers[k].tiling : Vector2(1, 1));
            // A weight for a layer that is not there falls back to plain white, so it still shows.
            terrainProgram_->Set(kColors[k], present ? layers[k].color : Color::white);
        }
        terrainBatches_->Build(one, first, InstanceBatches::Order::ByMesh, lighting.cameraPosition);
        terrainBatches_->Draw(false, stats_);
    }
}

void Renderer::DrawEffects(Camera& camera, const FrameLighting& lighting) {
    RenderScene& scene = world_.Service<RenderScene>();
    const auto& systems = scene.All<ParticleSystem>();
    const auto& lines = scene.All<LineRenderer>();
    if (systems.empty() && lines.empty())
        return;
    effectProgram_->Use();
    effectProgram_->Set("uViewProj", lighting.viewProjection);
    effectProgram_->Set("uCameraPosition", lighting.cameraPosition);
    effectProgram_->Set("uFogColor", lighting.fogColor);
    effectProgram_->Set("uFog", lighting.fog);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    effectProgram_->Set("uSoft", 1.0f);
    for (ParticleSystem* system : systems) {
        const ParticleEmitter& e = system->emitter();
        if (system->particles().empty())
            continue;
        glBlendFunc(GL_SRC_ALPHA, e.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        for (const ParticleSystem::Particle& p : system->particles()) {
            const float t = Mathf::Clamp01(p.age / e.lifetime);
            const float half = Mathf::Lerp(e.startSize, e.endSize, t) * 0.5f;
            const Vector3 r = right * half;
            const Vector3 u = up * half;
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                        p.position - r + u};
            effects_->AddQuad(corners, Color::Lerp(e.startColor, e.endColor, t));
        }
        effects_->Flush(stats_);
    }
    effectProgram_->Set("uSoft", 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (LineRenderer* line : lines) {
        const auto& points = line->positions();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 a = points[i];
            const Vector3 b = points[i + 1];
            const Vector3 toEye = lighting.cameraPosition - (a + b) * 0.5f;
            const Vector3 side = Vector3::Cross(b - a, toEye).normalized() * (line->width() * 0.5f);
            const Vector3 corners[4] = {a - side, b - side, b + side, a + side};
            effects_->AddQuad(corners, line->color());
        }
    }
    effects_->Flush(stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace eng
