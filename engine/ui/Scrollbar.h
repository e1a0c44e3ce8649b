#pragma once

#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace eng {

/// A position 0..1 along a track, shown by a handle whose length is `size` (a fraction of the
/// track, placed by its anchors within its parent, the sliding area). Pressing the track moves the
/// handle's middle there; dragging moves the handle with the pointer; the arrows of its axis step
/// it while selected. With `numberOfSteps` above 1 the value keeps to that many even steps. Every
/// change runs `onValueChanged`.
class Scrollbar final : public Selectable, public BeginDragHandler, public DragHandler {
public:
    float value() const { return value_; }
    /// Clamped to 0..1 (and to the steps); runs onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection direction);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect);
    ActionList<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    static void Reflect(TypeBuilder<Scrollbar>& type);

protected:
    void OnEnable() override;
    void OnValidate() override;

private:
    void Set(float value, bool notify);
    float Snap(float value) const;
    void UpdateVisuals();
    RectTransform* Track() const;
    /// The pointer along the track as a fraction of it; false when the conversion fails.
    bool PointerFraction(const PointerEventData& eventData, float& fraction) const;

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    SlideDirection direction_ = SlideDirection::LeftToRight;
    Ref<RectTransform> handle_;
    ActionList<float> onValueChanged_;
    float grab_ = 0;  // where along the handle the drag took hold, as a fraction of the track
};

}  // namespace eng
