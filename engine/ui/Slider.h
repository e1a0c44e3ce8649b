#pragma once

#include <cstdint>

#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace eng {

/// A value between `minValue` and `maxValue` (whole numbers only, if asked), set by pressing or
/// dragging along it, or by the arrows of its axis while selected (a tenth of the range a step, or
/// 1 for whole numbers; the other arrows navigate). The fill rectangle is stretched from the start
/// to the value and the handle placed at it, by their anchors. Every change runs `onValueChanged`.
class Slider final : public Selectable, public DragHandler {
public:
    float value() const { return value_; }
    /// Clamped to the range (and rounded for whole numbers); runs onValueChanged when it changes.
    void SetValue(float value);
    /// The same without running onValueChanged.
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection direction);
    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect);
    ActionList<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    static void Reflect(TypeBuilder<Slider>& type);

protected:
    void OnEnable() override;
    void OnValidate() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    /// Sets the value from where the pointer is along the slide area.
    void FollowPointer(const PointerEventData& eventData);

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    ActionList<float> onValueChanged_;
};

}  // namespace eng
