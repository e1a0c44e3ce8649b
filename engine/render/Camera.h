#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;
class World;

/// What a camera draws behind everything.
enum class CameraClear { Sky, SolidColor };

/// A perspective view from its transform: it looks along the transform's forward (+Z) with +Y up.
/// Screen points are in pixels from the bottom-left corner of the surface it renders to.
class Camera final : public Behaviour {
public:
    /// The enabled camera tagged "MainCamera" (else the first enabled one) of the current world.
    static Camera* main();
    static Camera* Main(World& world);

    /// Vertical field of view in degrees, 1 to 179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Clip distances in world units, 0 < near < far.
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearDistance, float farDistance);

    CameraClear clear() const { return clear_; }
    void SetClear(CameraClear clear) { clear_ = clear; }
    /// The colour for SolidColor.
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    /// The sky gradient: straight up and at the horizon (below it the horizon darkens).
    Color skyTopColor() const { return skyTop_; }
    Color skyHorizonColor() const { return skyHorizon_; }
    void SetSkyColors(Color top, Color horizon);

    /// The surface size in pixels; the renderer sets it every frame. Default 1280 x 720.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    /// Sizes below 1 pixel are raised to 1.
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    /// The ray from the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    /// Pixels from the bottom left, and z the depth in front of the camera in world units (negative
    /// behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world point at the screen point and z world units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    /// World to camera space (camera space looks along +Z, left-handed like the world).
    Matrix4x4 worldToCameraMatrix() const;
    /// Camera space to OpenGL clip space.
    Matrix4x4 projectionMatrix() const;

    static void Reflect(TypeBuilder<Camera>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    CameraClear clear_ = CameraClear::Sky;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    Color skyTop_{0.28f, 0.47f, 0.78f, 1};
    Color skyHorizon_{0.74f, 0.80f, 0.86f, 1};
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};

}  // namespace eng
