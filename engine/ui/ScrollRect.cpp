/*
 * Measures the content against the viewport with ContentBounds and scrolls by shifting the
 * content's anchored position in MoveContent. Drag and wheel input moves first and then runs Clamp
 * to close gaps, while SetNormalizedPosition works out a place that is already in range. Each of
 * these paths ends in SyncScrollbars, which copies the result to the bars. The bars report back
 * through listeners that OnEnable adds and OnDisable removes, and syncing_ marks the time in which
 * their reports are ignored.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

const EngineType<ScrollRect, Behaviour> kScrollRectType("ScrollRect");

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    type.Field<&ScrollRect::content_>("content")
        .Field<&ScrollRect::viewport_>("viewport")
        .Field<&ScrollRect::horizontal_>("horizontal")
        .Field<&ScrollRect::vertical_>("vertical")
        .Field<&ScrollRect::sensitivity_>("scrollSensitivity")
        .Field<&ScrollRect::horizontalBar_>("horizontalScrollbar")
        .Field<&ScrollRect::verticalBar_>("verticalScrollbar");
}

// Falls back to the object's own rectangle, which is why callers test this result for null and not
// viewport_.
RectTransform* ScrollRect::viewport() const {
    RectTransform* set = viewport_.Get();
    return set ? set : gameObject().rectTransform();
}

// Takes the box around the four transformed corners, so a rotated or scaled content is measured by
// the space it covers in the viewport. Gives an empty rectangle when either side is absent.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = viewport();
    if (!content || !view)
        return {};
    const Rect r = content->rect();
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // Starts inside out, so the first corner replaces both limits.
    Vector2 lo(1e30f, 1e30f);
    Vector2 hi(-1e30f, -1e30f);
    for (const Vector2& c : corners) {
        const Vector3 p = view->InverseTransformPoint(content->TransformPoint({c.x, c.y, 0}));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = content_.Get();
    const RectTransform* view = viewport();
    if (!content || !view || (delta.x == 0 && delta.y == 0))
        return;
    // The step in the viewport's space, as the content's parent measures it.
    const Vector3 from = view->TransformPoint(Vector3::zero);
    // Subtracting two transformed points cancels the translation and keeps rotation and scale.
    // With a viewport at scale 2 under an unscaled parent, a delta of 10 becomes a step of 20.
    const Vector3 to = view->TransformPoint({delta.x, delta.y, 0});
    const Transform* parent = content->parent();
    const Vector3 step =
        parent ? parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from) : to - from;
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2(step.x, step.y));
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = viewport();
    if (!view || !content_)
        return {};
    const Rect c = ContentBounds();
    const Rect v = view->rect();
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the viewport is the whole scrolling range. For a
        // viewport 0..100 and content -50..250, 200 is hidden and the position is (0 + 50) / 200 =
        // 0.25. Content that fits has no range and reads 0, which also avoids dividing by zero.
        const float hidden = c.size()[axis] - v.size()[axis];
        n[axis] = hidden > 0 ? std::clamp((v.min()[axis] - c.min()[axis]) / hidden, 0.0f, 1.0f) : 0.0f;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = viewport();
    if (!view || !content_)
        return;
    const Rect c = ContentBounds();
    const Rect v = view->rect();
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = std::max(c.size()[axis] - v.size()[axis], 0.0f);
        // Inverts normalizedPosition: with 200 hidden and a viewport starting at 0, position 0.25
        // puts the content's lower edge at -50.
        const float wantedMin = v.min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        delta[axis] = wantedMin - c.min()[axis];
    }
    MoveContent(delta);
    SyncScrollbars();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // Passes the current y back in, because the setter places both axes.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::Clamp() {
    const RectTransform* view = viewport();
    if (!view || !content_)
        return;
    const Rect c = ContentBounds();
    const Rect v = view->rect();
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = c.min()[axis];
        const float cMax = c.max()[axis];
        // At most one edge is corrected on each axis. Content that fits has to be handled first,
        // since the gap tests below assume it is longer than the viewport.
        if (c.size()[axis] <= v.size()[axis]) {
            // Content that fits keeps to the top (vertical) or left (horizontal) edge.
            delta[axis] = axis == 1 ? v.max()[axis] - cMax : v.min()[axis] - cMin;
        } else if (cMin > v.min()[axis]) {
            // Gap at the low edge: content 20..320 in a viewport 0..100 moves by -20.
            delta[axis] = v.min()[axis] - cMin;
        } else if (cMax < v.max()[axis]) {
            delta[axis] = v.max()[axis] - cMax;
        }
    }
    MoveContent(delta);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = viewport();
    if (eventData.button != 0 || !view)
        return;
    // The start point is kept in the viewport's space, which stays still while the content moves.
    // If the conversion fails, dragging_ is false and OnDrag ignores the gesture.
    dragging_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.pressEventCamera, dragStartPointer_);
    dragMoved_ = Vector2::zero;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = viewport();
    Vector2 local;
    if (!dragging_ || !view ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.pressEventCamera, local))
        return;
    // Measured from the start of the drag and not from the last event, so rounding does not build
    // up over many small moves.
    Vector2 wanted = local - dragStartPointer_;
    if (!horizontal_)
        wanted.x = 0;
    if (!vertical_)
        wanted.y = 0;
    // Applies only what earlier events have not: with 50 wanted and 30 already moved, the content
    // moves 20. If the clamp then takes back 5, dragMoved_ ends at 45, so the content stays in
    // step with the pointer when it turns back.
    MoveContent(wanted - dragMoved_);
    dragMoved_ = wanted;
    const Rect before = ContentBounds();
    Clamp();
    const Rect after = ContentBounds();
    // What the clamp took back is no longer part of the drag.
    dragMoved_ += after.min() - before.min();
    SyncScrollbars();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    Vector2 delta = eventData.scrollDelta;
    // The wheel turned away from the user shows what is above: the content moves down.
    Vector2 move(horizontal_ ? -delta.x * sensitivity_ : 0, vertical_ ? -delta.y * sensitivity_ : 0);
    // With only horizontal scrolling on, an ordinary vertical wheel drives the x axis, unless the
    // event already carries a sideways movement.
    if (!vertical_ && horizontal_ && move.x == 0)
        move.x = -delta.y * sensitivity_;
    MoveContent(move);
    Clamp();
    SyncScrollbars();
    eventData.Use();
}

void ScrollRect::SyncScrollbars() {
    // Stops re-entry, and the same flag makes the listeners from Listen return early while the
    // bars are being written.
    if (syncing_)
        return;
    syncing_ = true;
    const RectTransform* view = viewport();
    const Rect c = ContentBounds();
    const Vector2 n = normalizedPosition();
    if (view) {
        const Rect v = view->rect();
        if (Scrollbar* bar = horizontalBar_.Get()) {
            // The handle covers the share in view: a viewport 100 wide over content 400 wide gives
            // 0.25. Empty content gives a full handle.
            bar->SetSize(c.width > 0 ? std::min(v.width / c.width, 1.0f) : 1.0f);
            bar->SetValueWithoutNotify(n.x);
        }
        if (Scrollbar* bar = verticalBar_.Get()) {
            bar->SetSize(c.height > 0 ? std::min(v.height / c.height, 1.0f) : 1.0f);
            bar->SetValueWithoutNotify(n.y);
        }
    }
    syncing_ = false;
}

void ScrollRect::Listen(Scrollbar* bar, std::uint64_t& id, int axis) {
    if (!bar)
        return;
    // The callback holds a bare this, so it has to be removed before this object goes away. The id
    // written here is what StopListening needs for that.
    id = bar->onValueChanged().AddListener([this, axis](float value) {
        if (syncing_)
            return;
        // Replaces one axis and keeps the other where it is now.
        Vector2 n = normalizedPosition();
        n[axis] = value;
        SetNormalizedPosition(n);
    });
}

void ScrollRect::StopListening() {
    // Goes by the bars that were actually listened to, since horizontalBar_ and verticalBar_ may
    // have changed since then.
    if (Scrollbar* bar = listenedHorizontal_.Get())
        bar->onValueChanged().RemoveListener(horizontalListener_);
    if (Scrollbar* bar = listenedVertical_.Get())
        bar->onValueChanged().RemoveListener(verticalListener_);
    // Once these are empty, a repeated call removes nothing.
    listenedHorizontal_.Reset();
    listenedVertical_.Reset();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // Drops both listeners, and OnEnable adds both again. While this component is inactive the new
    // bar is only stored, and listening starts when it is enabled.
    StopListening();
    horizontalBar_ = bar;
    if (isActiveAndEnabled())
        OnEnable();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    StopListening();
    verticalBar_ = bar;
    if (isActiveAndEnabled())
        OnEnable();
}

void ScrollRect::OnEnable() {
    // The scrollbar setters also call this on an enabled component, so old listeners go first or a
    // bar could report twice.
    StopListening();
    Listen(horizontalBar_.Get(), horizontalListener_, 0);
    Listen(verticalBar_.Get(), verticalListener_, 1);
    listenedHorizontal_ = horizontalBar_;
    listenedVertical_ = verticalBar_;
    SyncScrollbars();
}

void ScrollRect::OnDisable() {
    StopListening();
    // Ends a drag in progress, so later drag events do nothing until a new one begins.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    // Catches changes that did not come through this class's moves, such as a resized content or a
    // new one from SetContent.
    SyncScrollbars();
}

}  // namespace eng
