#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

const EngineType<Camera, Behaviour> kCameraType("Camera");

void Camera::Reflect(TypeBuilder<Camera>& type) {
    // The enum of a field, named for scene files.
    RegisterEnum<CameraClear>("CameraClear",
                              {{"Sky", CameraClear::Sky}, {"SolidColor", CameraClear::SolidColor}});
    type.Field<&Camera::fieldOfView_>("fieldOfView")
        .Field<&Camera::near_>("nearClipPlane")
        .Field<&Camera::far_>("farClipPlane")
        .Field<&Camera::clear_>("clear")
        .Field<&Camera::background_>("backgroundColor")
        .Field<&Camera::skyTop_>("skyTopColor")
        .Field<&Camera::skyHorizon_>("skyHorizonColor");
}

Camera* Camera::main() {
    return World::Exists() ? Main(World::Current()) : nullptr;
}

Camera* Camera::Main(World& world) {
    return world.Service<RenderScene>().mainCamera();
}

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees >= 1 && degrees <= 179)) {
        Log::Error("Camera \"" + name() + "\": field of view " + std::to_string(degrees) +
                   " is outside 1 to 179 degrees; kept at " + std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!(nearDistance > 0 && farDistance > nearDistance && std::isfinite(farDistance))) {
        Log::Error("Camera \"" + name() + "\": clip planes " + std::to_string(nearDistance) + " to " +
                   std::to_string(farDistance) + " need 0 < near < far; kept at " + std::to_string(near_) +
                   " to " + std::to_string(far_));
        return;
    }
    near_ = nearDistance;
    far_ = farDistance;
}

void Camera::SetSkyColors(Color top, Color horizon) {
    skyTop_ = top;
    skyHorizon_ = horizon;
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 1;
    pixelHeight_ = height > 0 ? height : 1;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float ndcX = screenPoint.x / static_cast<float>(pixelWidth_) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(pixelHeight_) * 2.0f - 1.0f;
    // The direction through the point at depth 1 in camera space; scaled to the near plane it is the
    // ray's origin.
    const Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    return Ray(t.position() + rotation * (local * near_), rotation * local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float depth = std::abs(local.z) > 1e-7f ? local.z : 1e-7f;
    const float ndcX = local.x / (depth * tanHalf * aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Ray ray = ScreenPointToRay(screenPoint);
    const Vector3 forward = transform().forward();
    const float along = Vector3::Dot(ray.direction, forward);
    const Vector3 eye = transform().position();
    return eye + ray.direction * (screenPoint.z / along);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

void Camera::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void Camera::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

void Camera::OnValidate() {
    const float fov = fieldOfView_;
    fieldOfView_ = 60;
    SetFieldOfView(fov);
    const float n = near_;
    const float f = far_;
    near_ = 0.3f;
    far_ = 1000;
    SetClipPlanes(n, f);
}

}  // namespace eng
