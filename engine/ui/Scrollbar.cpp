/*
 * Turns pointer and arrow input into a value and shows it by setting the handle's anchors. Input
 * goes through SetValue to Set, which snaps the value, redraws and then notifies. Pointer
 * positions are fractions of the track counted in the direction in which the value grows, so the
 * press and drag code needs no case for reversed bars. The handle's start is value_ * (1 - size_),
 * and the input code inverts that formula.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

const EngineType<Scrollbar, Selectable> kScrollbarType("Scrollbar");

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& type) {
    type.Field<&Scrollbar::value_>("value")
        .Field<&Scrollbar::size_>("size")
        .Field<&Scrollbar::steps_>("numberOfSteps")
        .Field<&Scrollbar::direction_>("direction")
        .Field<&Scrollbar::handle_>("handleRect")
        .Field<&Scrollbar::onValueChanged_>("onValueChanged");
}

float Scrollbar::Snap(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    // Ends included, n steps leave n - 1 intervals: with 5 steps, 0.3 becomes round(1.2) / 4 =
    // 0.25. A count of 0 or 1 leaves the value continuous, and 1 would otherwise divide by zero.
    if (steps_ > 1)
        value = std::round(value * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return value;
}

void Scrollbar::Set(float value, bool notify) {
    const float v = Snap(value);
    // Compared after snapping, so a drag within one step stays silent.
    if (v == value_)
        return;
    // Stored before the listeners run, so they read the new value.
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = std::max(steps, 0);
    // Snaps the present value to the new steps, which can notify listeners.
    Set(value_, true);
}

void Scrollbar::SetDirection(SlideDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handle_.Get();
    if (!handle)
        return;
    const int a = SlideAxis(direction_);
    // Value 0.5 with size 0.2 places the handle at 0.4..0.6. Across the axis it fills the track.
    const float start = (SlideReversed(direction_) ? 1 - value_ : value_) * (1 - size_);
    Vector2 lo(0, 0);
    Vector2 hi(1, 1);
    lo[a] = start;
    hi[a] = start + size_;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
}

// The handle's anchors are relative to its parent, so the pointer must be measured there too.
// Without such a parent the bar's own rectangle serves.
RectTransform* Scrollbar::Track() const {
    if (RectTransform* handle = handle_.Get(); handle && handle->parent() && handle->parent()->IsRect())
        return static_cast<RectTransform*>(handle->parent());
    return gameObject().rectTransform();
}

bool Scrollbar::PointerFraction(const PointerEventData& eventData, float& fraction) const {
    const RectTransform* track = Track();
    Vector2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                      *track, eventData.position, eventData.pressEventCamera, local))
        return false;
    const Rect r = track->rect();
    const float length = SlideAxis(direction_) == 0 ? r.width : r.height;
    if (length <= 0)
        return false;
    // Not limited to 0..1, as the pointer may be beyond the track. On a track from -100 to 100, a
    // local 50 gives 0.75, or 0.25 when reversed.
    fraction = (local[SlideAxis(direction_)] - r.min()[SlideAxis(direction_)]) / length;
    if (SlideReversed(direction_))
        fraction = 1 - fraction;
    return true;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    float at = 0;
    if (eventData.button != 0 || !IsInteractable() || !PointerFraction(eventData, at))
        return;
    const float start = value_ * (1 - size_);
    if (at >= start && at <= start + size_) {
        grab_ = at - start;  // on the handle: it stays put until dragged
        return;
    }
    grab_ = size_ * 0.5f;
    // With size 0.2, a press at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75, which centres the handle on
    // 0.7. A full-length handle has no room to move, and the divisor would be zero.
    if (size_ < 1)
        SetValue((at - grab_) / (1 - size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    float at = 0;
    // Measured again because near an end the handle cannot centre on the press: at 0.98 with size
    // 0.2 it stops at 0.8..1, so the grip is 0.18 and not 0.1.
    if (IsInteractable() && PointerFraction(eventData, at))
        grab_ = std::clamp(at - value_ * (1 - size_), 0.0f, size_);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    float at = 0;
    if (eventData.button != 0 || !IsInteractable() || size_ >= 1 || !PointerFraction(eventData, at))
        return;
    SetValue((at - grab_) / (1 - size_));
}

void Scrollbar::OnMove(AxisEventData& eventData) {
    const int step = SlideStep(direction_, eventData.moveDir);
    // Steps across the axis go to the base class, which moves the selection.
    if (!IsInteractable() || step == 0) {
        Selectable::OnMove(eventData);
        return;
    }
    // One interval when stepped, so 5 steps move by 0.25, otherwise a tenth of the range.
    SetValue(value_ + static_cast<float>(step) * (steps_ > 1 ? 1.0f / static_cast<float>(steps_ - 1) : 0.1f));
    eventData.Use();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnValidate() {
    Selectable::OnValidate();
    size_ = std::clamp(size_, 0.0f, 1.0f);
    // Comes before Snap, which reads steps_. The value is assigned directly, so listeners are not
    // run.
    steps_ = std::max(steps_, 0);
    value_ = Snap(value_);
    onValueChanged_.Report(*this, "onValueChanged");
}

}  // namespace eng
