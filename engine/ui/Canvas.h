#pragma once

#include <cstdint>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/render/Camera.h"

namespace eng {

template <class T>
class TypeBuilder;
class Camera;

/// Where a canvas draws.
enum class RenderMode : std::uint8_t {
    /// Over everything, in screen pixels.
    ScreenSpaceOverlay,
    /// On a plane `planeDistance` in front of a camera, filling its view (overlay when it has none).
    ScreenSpaceCamera,
    /// In the world, placed by the canvas's own Transform: its RectTransform's rectangle (size delta
    /// and pivot as set, in local units scaled by the transform's scale) lies in its local x-y plane,
    /// seen from the front when looking along its +Z. Drawn in the 3D view after the opaque surfaces,
    /// depth tested and alpha blended, canvases farthest first; pointers do not reach it.
    WorldSpace
};

/// The root of an interface: the object whose RectTransform covers the screen, divided by the scale
/// factor (its CanvasScaler's, else 1), and whose descendants are drawn and hit by pointers; or, in
/// world space, a rectangle placed in the world by its transform (see RenderMode::WorldSpace; its
/// CanvasScaler, sorting order and world camera are not used). Only a canvas with no canvas above it
/// places itself; one inside another is part of it. Everything under a canvas is put on the "UI"
/// layer. Screen canvases are drawn over the 3D view, camera ones first, then overlay ones, each in
/// order of `sortingOrder` (higher on top), then in the order they were switched on.
class Canvas final : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Screen pixels per canvas unit, as the canvas was last laid out (1 for a world canvas, whose
    /// scale on screen varies with its distance).
    float scaleFactor() const { return scaleFactor_; }
    /// The camera pointers are seen through: the world camera in camera mode, else null.
    Camera* eventCamera() const;
    bool isRootCanvas() const;

    static void Reflect(TypeBuilder<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class CanvasSystem;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace eng
