#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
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

/// A world's canvases (a world service): places them on the screen, lays out their elements in
/// drawing order, answers which graphic a screen point hits, and hands the frame's triangles to the
/// renderer (through UiDrawList; a run without a renderer lays out and hit-tests but never builds
/// triangles). Main thread only.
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

    /// The enabled root canvases in drawing order, as last laid out.
    const std::vector<Canvas*>& rootCanvases() const { return sorted_; }

    /// The screen the canvases cover, in pixels: the drawing surface's size once the renderer has
    /// drawn a frame, else the input system's screen (the window's).
    int screenWidth() const;
    int screenHeight() const;

    /// A graphic as laid out: where its local space lies on the screen.
    struct Element {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        /// The canvas's event camera (null for overlay).
        Camera* camera = nullptr;
        UiAffine toScreen;
        /// Its rectangle in its local space.
        Rect rect;
        /// The screen rectangle it is clipped to (RectMask2D), when `clipped`.
        bool clipped = false;
        Rect clip;
    };
    /// Places every root canvas for the screen and lays out its active elements; graphics switched
    /// off, on inactive objects or on objects without a RectTransform are left out.
    void Refresh();
    /// The elements of the last Refresh, in drawing order.
    const std::vector<Element>& elements() const { return elements_; }

    /// The topmost element under the screen point whose graphic is a raycast target and is hit there
    /// (inside its clip); null when none.
    const Element* Raycast(Vector2 screenPoint) const;

    /// Refreshes and fills `list` (emptied first) with the frame's triangles for a surface of this size.
    void Draw(UiDrawList& list, int width, int height);

private:
    void Place(Canvas& canvas, UiAffine& rootToScreen);
    /// Lays out `rect`'s subtree; `toScreen` maps its local space to the screen, `size` is its size.
    void Walk(RectTransform& rect, const UiAffine& toScreen, Vector2 size, Canvas& canvas, bool clipped,
              Rect clip);
    void BuildTriangles(UiDrawList& list);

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
    std::vector<Element> elements_;
    UiMesh mesh_;
    std::vector<UiVertex> screenVertices_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};

}  // namespace eng
