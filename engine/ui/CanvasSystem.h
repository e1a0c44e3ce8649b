#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class RectMask2D;
class RectTransform;
class World;

/// A world's canvases (a world service): places the screen ones on the screen, lays out the elements
/// of every canvas in drawing order, answers which graphic of a screen canvas a screen point hits,
/// and hands the frame's triangles to the renderer (through UiDrawList; a run without a renderer lays
/// out and hit-tests but never builds triangles): screen canvases' in screen pixels, world canvases'
/// in world space, canvas by canvas from the farthest from the camera to the nearest, each in its
/// drawing order. Masks (RectMask2D) clip only on screen canvases. Main thread only.
class CanvasSystem {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem();
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Graphics and masks tell it when they are switched on and off (OnEnable, OnDisable).
    void AddGraphic(Graphic& graphic);
    void RemoveGraphic(Graphic& graphic);
    void AddMask(RectMask2D& mask);
    void RemoveMask(RectMask2D& mask);

    /// The enabled root screen canvases in drawing order, as last laid out.
    const std::vector<Canvas*>& rootCanvases() const { return sorted_; }
    /// The enabled root world canvases, as last laid out, in the order they were switched on.
    const std::vector<Canvas*>& worldCanvases() const { return worldSorted_; }

    /// The screen the canvases cover, in pixels: the drawing surface's size once the renderer has
    /// drawn a frame, else the input system's screen (the window's).
    int screenWidth() const;
    int screenHeight() const;

    /// A graphic as laid out: where its local space lies on the screen (on a world canvas: on the
    /// canvas's plane, in the canvas's local units).
    struct Element {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        /// The canvas's event camera (null for overlay and world canvases).
        Camera* camera = nullptr;
        UiAffine toScreen;
        /// Its rectangle in its local space.
        Rect rect;
        /// The screen rectangle it is clipped to (RectMask2D), when `clipped`.
        bool clipped = false;
        Rect clip;
    };
    /// Places every root screen canvas for the screen and lays out the active elements of every root
    /// canvas; graphics switched off, on inactive objects or on objects without a RectTransform are
    /// left out.
    void Refresh();
    /// The screen canvases' elements of the last Refresh, in drawing order.
    const std::vector<Element>& elements() const { return elements_; }
    /// The world canvases' elements of the last Refresh, canvas by canvas, each in drawing order.
    const std::vector<Element>& worldElements() const { return worldElements_; }

    /// The topmost element of a screen canvas under the screen point whose graphic is a raycast
    /// target and is hit there (inside its clip); null when none. World canvases are never hit.
    const Element* Raycast(Vector2 screenPoint) const;

    /// Refreshes and fills `list` (emptied first) with the frame's triangles for a surface of this
    /// size; the world canvases' only with a camera, and only those in its view.
    void Draw(UiDrawList& list, int width, int height, const Camera* camera = nullptr);

private:
    void Place(Canvas& canvas, UiAffine& rootToScreen);
    /// Lays out `rect`'s subtree into `out`; `toScreen` maps its local space to the screen (or the
    /// world canvas's plane), `size` is its size.
    void Walk(RectTransform& rect, const UiAffine& toScreen, Vector2 size, Canvas& canvas, bool clipped,
              Rect clip, std::vector<Element>& out);
    void BuildTriangles(UiDrawList& list);
    void BuildWorldTriangles(UiDrawList& list, const Camera& camera);
    /// A world canvas's run of worldElements_, and the centre of what they cover in the world.
    struct WorldRun {
        std::size_t first = 0;
        std::size_t end = 0;
        Vector3 centre;
        float sqrDistance = 0;
    };
    void AddWorldCanvas(UiDrawList& list, const Camera& camera, const WorldRun& run);

    /// What an object has that the layout needs: its enabled graphics in component order and its
    /// enabled masks.
    struct Parts {
        std::vector<Graphic*> graphics;
        int masks = 0;
    };

    World& world_;
    std::unordered_map<const GameObject*, Parts> parts_;
    std::vector<Canvas*> canvases_;  // in the order they were enabled
    std::vector<Canvas*> sorted_;
    std::vector<Canvas*> worldSorted_;
    std::vector<Element> elements_;
    std::vector<Element> worldElements_;
    std::vector<WorldRun> worldRuns_;
    UiMesh mesh_;
    std::vector<UiVertex> screenVertices_;
    std::vector<UiWorldVertex> worldVertices_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};

}  // namespace eng
