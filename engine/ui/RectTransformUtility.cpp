/*
 * Converts between screen points and the local space of interface rectangles. A screen point
 * becomes a ray, the ray is met with the rectangle's plane, and the meeting point is taken into
 * local space; the containment test builds on that result. A null camera means that world units
 * already are screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/math/Ray.h"
#include "engine/core/object/RectTransform.h"
#include "engine/render/Camera.h"

namespace eng {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    const Vector3 planePoint = rect.position();
    const Vector3 normal = rect.rotation() * Vector3::forward;
    // Overlay canvases live in screen pixels at z 0, looked at along +z; any distance along that line
    // counts, in front or behind.
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                           : Ray({screenPoint.x, screenPoint.y, 0}, Vector3::forward);
    const float facing = Vector3::Dot(normal, ray.direction);
    // Near zero the ray runs along the plane and the division below would blow up. Either sign
    // passes, so a rectangle seen from behind still gives a point.
    if (std::abs(facing) < 1e-6f)
        return false;
    const float distance = Vector3::Dot(planePoint - ray.origin, normal) / facing;
    if (camera && distance < 0)
        return false;
    const Vector3 hit = rect.InverseTransformPoint(ray.GetPoint(distance));
    // Tested before local is written, so a failed conversion leaves the caller's value alone.
    if (!std::isfinite(hit.x) || !std::isfinite(hit.y))
        return false;
    local = {hit.x, hit.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace eng
