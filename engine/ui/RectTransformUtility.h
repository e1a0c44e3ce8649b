#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace eng {

class Camera;
class RectTransform;

/// Screen points and interface rectangles.
class RectTransformUtility {
public:
    /// The point of the rectangle's plane under the screen point, in the rectangle's local space (the
    /// pivot is the origin), seen through `camera` (null for overlay canvases, whose world space is
    /// screen pixels). False, leaving `local` as it was, when the plane is edge-on to the view or
    /// (through a camera) behind it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    /// Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    /// A world point on screen: through the camera, or as it is for null (overlay).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace eng
