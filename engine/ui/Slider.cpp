/*
 * Turns presses, drags, arrow moves and direct calls into one limited value, and shows it through
 * the anchors of a fill and a handle rectangle. The input handlers work out a value and hand it to
 * SetValue and so to Set, which stores it, updates the rectangles and then runs the listeners.
 * Changes of range, direction or rectangle call UpdateVisuals themselves, because Set stops early
 * when the value stays the same. OnValidate limits value_ in place instead of going through Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

const EngineType<Slider, Selectable> kSliderType("Slider");

void Slider::Reflect(TypeBuilder<Slider>& type) {
    RegisterEnum<SlideDirection>("SlideDirection", {{"LeftToRight", SlideDirection::LeftToRight},
                                                    {"RightToLeft", SlideDirection::RightToLeft},
                                                    {"BottomToTop", SlideDirection::BottomToTop},
                                                    {"TopToBottom", SlideDirection::TopToBottom}});
    type.Field<&Slider::min_>("minValue")
        .Field<&Slider::max_>("maxValue")
        .Field<&Slider::wholeNumbers_>("wholeNumbers")
        .Field<&Slider::value_>("value")
        .Field<&Slider::direction_>("direction")
        .Field<&Slider::fill_>("fillRect")
        .Field<&Slider::handle_>("handleRect")
        .Field<&Slider::onValueChanged_>("onValueChanged");
}

void Slider::Set(float value, bool notify) {
    // The bounds are sorted first because std::clamp needs low <= high, while a slider may have
    // minValue above maxValue.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_)
        v = std::round(v);
    // Compared after clamping and rounding, so asking for 1.7 on a 0..1 slider already at 1 does
    // nothing.
    if (v == value_)
        return;
    // Stored and shown before the listeners run, so a listener that reads the slider finds the new
    // value, and one that sets the same value again ends at the check above.
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
    // Needed even when Set changed nothing: a value of 5 keeps its number when 0..10 becomes
    // 0..20, but its fraction drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 rather than a division by zero. A reversed range works too: 8 between
    // 10 and 0 is -2 / -10 = 0.2.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    // On 0..10 a fraction of 0.25 asks for 2.5, which Set rounds to 3 for whole numbers.
    SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetDirection(SlideDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = SlideAxis(direction_);
    const float n = normalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        Vector2 lo(0, 0);
        Vector2 hi(1, 1);
        // Only the slide axis changes; the other stays stretched over 0..1. At 0.3 the fill spans
        // 0..0.3, or 0.7..1 when reversed.
        if (SlideReversed(direction_))
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 lo(0, 0);
        Vector2 hi(1, 1);
        // Both anchors meet at the value on the slide axis, so the handle follows it without being
        // stretched along it.
        lo[axis] = hi[axis] = SlideReversed(direction_) ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // The handle moves within its parent (the slide area), else within the slider itself.
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = handle_.Get(); handle && handle->parent() && handle->parent()->IsRect())
        area = static_cast<const RectTransform*>(handle->parent());
    if (!area)
        area = gameObject().rectTransform();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                           eventData.pressEventCamera, local))
        return;
    const Rect r = area->rect();
    const int axis = SlideAxis(direction_);
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0)
        return;
    // Measured from the area's lower edge, since the local origin need not be there: with a width
    // of 200 starting at -100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float fraction = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    if (SlideReversed(direction_))
        fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == 0 && IsInteractable())
        FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == 0 && IsInteractable())
        FollowPointer(eventData);
}

void Slider::OnMove(AxisEventData& eventData) {
    const int step = SlideStep(direction_, eventData.moveDir);
    // A zero step means the arrow lies across the slider, so the base class gets the event, as it
    // does when the slider is not interactable.
    if (!IsInteractable() || step == 0) {
        Selectable::OnMove(eventData);
        return;
    }
    SetValue(value_ + static_cast<float>(step) * (wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f));
    eventData.Use();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnValidate() {
    Selectable::OnValidate();
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_)
        value_ = std::round(value_);
    onValueChanged_.Report(*this, "onValueChanged");
}

}  // namespace eng
