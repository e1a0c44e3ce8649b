#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

namespace {

bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

/// The local position, rotation and scale of a transform as a map from its space to its parent's,
/// its origin at `origin` (the pivot's place in the parent).
UiAffine LocalMap(const Transform& t, Vector2 origin) {
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    if (Quaternion::IsExactlyEqual(q, Quaternion::identity))
        return {{s.x, 0}, {0, s.y}, origin};
    // A turned element is seen straight on: its axes as they fall on the canvas's plane.
    const Vector3 ax = q * Vector3(s.x, 0, 0);
    const Vector3 ay = q * Vector3(0, s.y, 0);
    return {{ax.x, ax.y}, {ay.x, ay.y}, origin};
}

int ModeRank(const Canvas& canvas) {
    return canvas.eventCamera() ? 0 : 1;
}

bool IsWorld(const Canvas& canvas) {
    return canvas.renderMode() == RenderMode::WorldSpace;
}

/// Rounded to a quarter octave, so that a text moving to and fro on a world canvas is not drawn
/// again at a new size every frame.
float QuarterOctave(float pixelsPerUnit) {
    return pixelsPerUnit > 0 ? std::exp2(std::round(std::log2(pixelsPerUnit) * 4) / 4) : pixelsPerUnit;
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : world_(world) {
    world_.Service<UiDrawList>().SetSource(
        [this](UiDrawList& list, int w, int h, const Camera* camera) { Draw(list, w, h, camera); });
}

CanvasSystem::~CanvasSystem() {
    world_.Service<UiDrawList>().SetSource(nullptr);
}

void CanvasSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    // Placed at once, so that world positions under it are right before the first frame, and its
    // objects, switched off ones too, on the interface layer before their own hooks run.
    if (canvas.gameObject().rectTransform() && canvas.isRootCanvas() && !IsWorld(canvas)) {
        UiAffine rootToScreen;
        Place(canvas, rootToScreen);
    }
    std::vector<Transform*> pending{&canvas.transform()};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        if (t->gameObject().layer() != Layers::UI)
            t->gameObject().SetLayer(Layers::UI);
        pending.insert(pending.end(), t->children().begin(), t->children().end());
    }
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    std::erase(sorted_, &canvas);
    std::erase(worldSorted_, &canvas);
    std::erase_if(elements_, [&canvas](const Element& e) { return e.canvas == &canvas; });
    std::erase_if(worldElements_, [&canvas](const Element& e) { return e.canvas == &canvas; });
}

void CanvasSystem::AddGraphic(Graphic& graphic) {
    std::vector<Graphic*>& list = parts_[&graphic.gameObject()].graphics;
    if (std::find(list.begin(), list.end(), &graphic) != list.end())
        return;
    list.push_back(&graphic);
    // In the order of the object's components, which is the order they draw in.
    const auto& components = graphic.gameObject().components();
    auto index = [&components](const Graphic* g) {
        return std::find_if(components.begin(), components.end(),
                            [g](const auto& c) { return c.get() == g; }) -
               components.begin();
    };
    std::sort(list.begin(), list.end(),
              [&index](const Graphic* a, const Graphic* b) { return index(a) < index(b); });
}

void CanvasSystem::RemoveGraphic(Graphic& graphic) {
    if (auto found = parts_.find(&graphic.gameObject()); found != parts_.end()) {
        std::erase(found->second.graphics, &graphic);
        if (found->second.graphics.empty() && found->second.masks == 0)
            parts_.erase(found);
    }
    // The element list may be read again before the next layout (by the hits of the same frame).
    std::erase_if(elements_, [&graphic](const Element& e) { return e.graphic == &graphic; });
    std::erase_if(worldElements_, [&graphic](const Element& e) { return e.graphic == &graphic; });
}

void CanvasSystem::AddMask(RectMask2D& mask) {
    ++parts_[&mask.gameObject()].masks;
}

void CanvasSystem::RemoveMask(RectMask2D& mask) {
    if (auto found = parts_.find(&mask.gameObject()); found != parts_.end()) {
        --found->second.masks;
        if (found->second.graphics.empty() && found->second.masks <= 0)
            parts_.erase(found);
    }
}

int CanvasSystem::screenWidth() const {
    return surfaceWidth_ > 0 ? surfaceWidth_ : world_.Service<InputSystem>().screenWidth();
}

int CanvasSystem::screenHeight() const {
    return surfaceHeight_ > 0 ? surfaceHeight_ : world_.Service<InputSystem>().screenHeight();
}

void CanvasSystem::Place(Canvas& canvas, UiAffine& rootToScreen) {
    RectTransform& rect = *canvas.gameObject().rectTransform();
    const auto w = static_cast<float>(screenWidth());
    const auto h = static_cast<float>(screenHeight());
    const CanvasScaler* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    const float scale = std::max(scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f, 1e-4f);
    canvas.scaleFactor_ = scale;
    const Vector2 size(w / scale, h / scale);
    if (!(rect.sizeDelta() == size))
        rect.SetSizeDelta(size);
    if (!(rect.pivot() == Vector2(0.5f, 0.5f)))
        rect.SetPivot({0.5f, 0.5f});
    // Both modes fill the screen, so the canvas's centre is the screen's and a unit is `scale` pixels;
    // a camera canvas also stands in the world, on its plane in front of the camera.
    rootToScreen = {{scale, 0}, {0, scale}, {w * 0.5f, h * 0.5f}};
    Vector3 position(w * 0.5f, h * 0.5f, 0);
    Quaternion rotation = Quaternion::identity;
    float worldScale = scale;
    if (const Camera* camera = canvas.eventCamera()) {
        const Transform& eye = camera->transform();
        const float distance = canvas.planeDistance();
        rotation = eye.rotation();
        position = eye.position() + rotation * Vector3(0, 0, distance);
        worldScale = 2 * distance * std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f) / h * scale;
    }
    if (!Near(rect.position(), position))
        rect.SetPosition(position);
    if (!Quaternion::IsExactlyEqual(rect.rotation(), rotation))
        rect.SetRotation(rotation);
    if (!Near(rect.localScale(), Vector3(worldScale, worldScale, worldScale)))
        rect.SetLocalScale({worldScale, worldScale, worldScale});
}

void CanvasSystem::Refresh() {
    sorted_.clear();
    worldSorted_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && canvas->gameObject().rectTransform() && canvas->isRootCanvas())
            (IsWorld(*canvas) ? worldSorted_ : sorted_).push_back(canvas);
    }
    // A stable insertion sort: std::stable_sort takes a heap buffer on every call, and this runs every
    // frame over a handful of canvases that are mostly in order already.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (ModeRank(*a) != ModeRank(*b))
            return ModeRank(*a) < ModeRank(*b);
        return a->sortingOrder() < b->sortingOrder();
    };
    for (auto it = sorted_.begin(); it != sorted_.end(); ++it)
        std::rotate(std::upper_bound(sorted_.begin(), it, *it, before), it, it + 1);
    elements_.clear();
    for (Canvas* canvas : sorted_) {
        UiAffine rootToScreen;
        Place(*canvas, rootToScreen);
        RectTransform& root = *canvas->gameObject().rectTransform();
        Walk(root, rootToScreen, root.sizeDelta(), *canvas, false, Rect(), elements_);
    }
    worldElements_.clear();
    for (Canvas* canvas : worldSorted_) {
        canvas->scaleFactor_ = 1;
        RectTransform& root = *canvas->gameObject().rectTransform();
        Walk(root, UiAffine(), root.size(), *canvas, false, Rect(), worldElements_);
    }
}

void CanvasSystem::Walk(RectTransform& rect, const UiAffine& toScreen, Vector2 size, Canvas& canvas,
                        bool clipped, Rect clip, std::vector<Element>& out) {
    GameObject& object = rect.gameObject();
    if (object.layer() != Layers::UI)
        object.SetLayer(Layers::UI);
    const Vector2 pivot = rect.pivot();
    const Rect area(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    if (const auto found = parts_.find(&object); found != parts_.end()) {
        for (Graphic* graphic : found->second.graphics)
            out.push_back({graphic, &canvas, canvas.eventCamera(), toScreen, area, clipped, clip});
        // A mask clips what is below it, not its own graphics.
        if (found->second.masks > 0) {
            const Rect bounds = toScreen.Bounds(area);
            clip = clipped ? clip.Intersect(bounds) : bounds;
            clipped = true;
        }
    }
    for (Transform* child : rect.children()) {
        if (!child->gameObject().activeInHierarchy() || !child->IsRect())
            continue;
        auto& childRect = static_cast<RectTransform&>(*child);
        const Vector2 aMin = childRect.anchorMin();
        const Vector2 aMax = childRect.anchorMax();
        const Vector2 childSize = Vector2::Scale(size, aMax - aMin) + childRect.sizeDelta();
        const Vector2 fraction = aMin + Vector2::Scale(aMax - aMin, childRect.pivot());
        const Vector2 anchor = area.min() + Vector2::Scale(size, fraction);
        const Vector3 local = childRect.localPosition();
        const UiAffine childMap =
            toScreen.Then(LocalMap(childRect, {anchor.x + local.x, anchor.y + local.y}));
        Walk(childRect, childMap, childSize, canvas, clipped, clip, out);
    }
}

const CanvasSystem::Element* CanvasSystem::Raycast(Vector2 screenPoint) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Element& e = *it;
        if (!e.graphic->raycastTarget() || (e.clipped && !e.clip.Contains(screenPoint)))
            continue;
        Vector2 local;
        if (e.toScreen.Invert(screenPoint, local) && e.graphic->Raycast(local))
            return &e;
    }
    return nullptr;
}

void CanvasSystem::Draw(UiDrawList& list, int width, int height, const Camera* camera) {
    surfaceWidth_ = std::max(width, 1);
    surfaceHeight_ = std::max(height, 1);
    Refresh();
    GlyphAtlas& atlas = world_.Service<GlyphAtlas>();
    const std::uint64_t generation = atlas.generation();
    auto build = [&] {
        list.Clear();
        BuildTriangles(list);
        if (camera)
            BuildWorldTriangles(list, *camera);
    };
    build();
    // Glyphs drawn before the atlas filled up and began again point at texels that are gone.
    if (atlas.generation() != generation)
        build();
    list.SetAtlas({GlyphAtlas::kSize, GlyphAtlas::kSize, atlas.coverage().data(), atlas.version()});
}

void CanvasSystem::BuildTriangles(UiDrawList& list) {
    GlyphAtlas& atlas = world_.Service<GlyphAtlas>();
    const Rect screen(0, 0, static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
    for (const Element& e : elements_) {
        const Rect visible = e.clipped ? e.clip.Intersect(screen) : screen;
        if (visible.width <= 0 || visible.height <= 0)
            continue;
        mesh_.Clear();
        UiDrawContext context{atlas, e.toScreen.Scale(), e.rect};
        e.graphic->Populate(mesh_, context);
        if (mesh_.empty())
            continue;
        screenVertices_.clear();
        for (const UiMesh::Vertex& v : mesh_.vertices()) {
            const Vector2 p = e.toScreen.Apply(v.position);
            screenVertices_.push_back({p.x, p.y, v.uv.x, v.uv.y, v.rgba});
        }
        list.Add(mesh_.texture, e.clipped ? &e.clip : nullptr, screenVertices_.data(),
                 static_cast<std::uint32_t>(screenVertices_.size()), mesh_.indices().data(),
                 static_cast<std::uint32_t>(mesh_.indices().size()));
    }
}

void CanvasSystem::BuildWorldTriangles(UiDrawList& list, const Camera& camera) {
    const Vector3 eye = camera.transform().position();
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    worldRuns_.clear();
    for (std::size_t first = 0; first < worldElements_.size();) {
        const Canvas* canvas = worldElements_[first].canvas;
        std::size_t end = first;
        // What the canvas's elements cover on its plane (children may reach past its rectangle).
        Rect box = worldElements_[first].toScreen.Bounds(worldElements_[first].rect);
        for (; end < worldElements_.size() && worldElements_[end].canvas == canvas; ++end) {
            const Rect bounds = worldElements_[end].toScreen.Bounds(worldElements_[end].rect);
            box = Rect::MinMax(Vector2::Min(box.min(), bounds.min()), Vector2::Max(box.max(), bounds.max()));
        }
        const RectTransform& rect = *canvas->gameObject().rectTransform();
        const Vector3 scale = rect.lossyScale();
        const Vector3 centre = Matrix4x4::TRS(rect.position(), rect.rotation(), scale)
                                   .MultiplyPoint3x4({box.center().x, box.center().y, 0});
        const float radius = 0.5f * Vector2(box.width * scale.x, box.height * scale.y).magnitude();
        if (frustum.IntersectsSphere(centre, radius))
            worldRuns_.push_back({first, end, centre, (centre - eye).sqrMagnitude()});
        first = end;
    }
    std::stable_sort(worldRuns_.begin(), worldRuns_.end(),
                     [](const WorldRun& a, const WorldRun& b) { return a.sqrDistance > b.sqrDistance; });
    for (const WorldRun& run : worldRuns_) AddWorldCanvas(list, camera, run);
}

void CanvasSystem::AddWorldCanvas(UiDrawList& list, const Camera& camera, const WorldRun& run) {
    GlyphAtlas& atlas = world_.Service<GlyphAtlas>();
    const RectTransform& rect = *worldElements_[run.first].canvas->gameObject().rectTransform();
    const Vector3 scale = rect.lossyScale();
    const Matrix4x4 model = Matrix4x4::TRS(rect.position(), rect.rotation(), scale);
    const Transform& eye = camera.transform();
    const float depth =
        std::max(Vector3::Dot(run.centre - eye.position(), eye.forward()), camera.nearClipPlane());
    // Screen pixels per canvas unit at the canvas's distance, for drawing its texts sharp.
    const float pixelsPerUnit = std::sqrt(std::abs(scale.x * scale.y)) * static_cast<float>(screenHeight()) /
                                (2 * std::tan(camera.fieldOfView() * Mathf::Deg2Rad * 0.5f) * depth);
    for (std::size_t i = run.first; i < run.end; ++i) {
        const Element& e = worldElements_[i];
        mesh_.Clear();
        UiDrawContext context{atlas, QuarterOctave(e.toScreen.Scale() * pixelsPerUnit), e.rect};
        e.graphic->Populate(mesh_, context);
        if (mesh_.empty())
            continue;
        worldVertices_.clear();
        for (const UiMesh::Vertex& v : mesh_.vertices()) {
            const Vector2 p = e.toScreen.Apply(v.position);
            const Vector3 w = model.MultiplyPoint3x4({p.x, p.y, 0});
            worldVertices_.push_back({w.x, w.y, w.z, v.uv.x, v.uv.y, v.rgba});
        }
        list.AddWorld(mesh_.texture, worldVertices_.data(), static_cast<std::uint32_t>(worldVertices_.size()),
                      mesh_.indices().data(), static_cast<std::uint32_t>(mesh_.indices().size()));
    }
}

}  // namespace eng
