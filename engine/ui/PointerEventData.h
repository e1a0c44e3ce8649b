#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/BaseEventData.h"

namespace eng {

class Camera;
class GameObject;

/// One pointer (the mouse or one finger) as the interface's handlers see it during a call. The
/// objects named here are valid for the call only; keep a Ref to hold on to one.
class PointerEventData final : public BaseEventData {
public:
    /// PointerEvent::kMousePointer for the mouse, 0.. for fingers (each finger its own pointer).
    int pointerId = PointerEvent::kMousePointer;
    /// Mouse button of a press or release: 0 left, 1 right, 2 middle; 0 for fingers.
    int button = 0;
    /// Screen pixels from the bottom left, Y up.
    Vector2 position{};
    /// The movement since this pointer's previous event, in screen pixels.
    Vector2 delta{};
    /// Where the current (or last) press began.
    Vector2 pressPosition{};
    /// The wheel's scroll for scroll events, Y away from the user.
    Vector2 scrollDelta{};
    /// Whether the pointer is down.
    bool pressed = false;
    /// Whether a drag has begun since the press (the pointer moved past the drag threshold).
    bool dragging = false;
    /// Clicks in a row on the same object, each within half a second of the last.
    int clickCount = 0;

    /// The topmost raycast target under the pointer now, or null.
    GameObject* pointerCurrentRaycast = nullptr;
    /// The object the pointer is over (the one that got the last enter).
    GameObject* pointerEnter = nullptr;
    /// The object that received the press (pointer down, or click when nothing handles down).
    GameObject* pointerPress = nullptr;
    /// The object being dragged.
    GameObject* pointerDrag = nullptr;
    /// The camera of the canvas hit at the press; null for screen-overlay canvases. Use it to turn
    /// the position into an element's local coordinates (RectTransformUtility).
    Camera* pressEventCamera = nullptr;
    /// The camera of the canvas under the pointer now; null for overlay canvases.
    Camera* enterEventCamera = nullptr;
};

}  // namespace eng
