#pragma once

namespace eng {

class AxisEventData;
class BaseEventData;
class PointerEventData;

// The interfaces a behaviour implements to receive the interface's events. The EventSystem sends
// each event to the nearest object, from the one hit upwards through its parents, that has an
// active and enabled behaviour implementing the interface, and to every such behaviour there.

/// A pointer went down on the element.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The pointer that went down on the element came up, wherever it is now.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// A press and release on the same element.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// The pointer came over the element (for fingers: touched down on it).
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// The pointer left the element (for fingers: lifted, or slid off it).
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// A drag of the element began: the pressed pointer moved past the drag threshold.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The dragged pointer moved; `delta` is the movement since its previous event.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The dragging pointer was released.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The mouse wheel turned over the element.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

/// The element became the selected one (keyboard and gamepad focus).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

/// The element stopped being the selected one.
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

/// A navigation step (arrows, d-pad, left stick) while the element is selected.
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};

/// Enter, or the gamepad's south button, while the element is selected.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

/// Escape, or the gamepad's east button: go back. Sent to the selected element and its parents,
/// then, while no handler has used it, to the other back handlers on the canvases, topmost first.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void OnBack(BaseEventData& eventData) = 0;
};

}  // namespace eng
