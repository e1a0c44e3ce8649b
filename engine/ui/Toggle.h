#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

/// A switch: a click or submit turns it over and runs `onValueChanged` with the new state; its
/// `graphic` (the check mark) is shown only while it is on. In a group, turning it on turns the
/// group's others off, and the one that is on stays on unless the group allows switching off.
class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    bool isOn() const { return isOn_; }
    /// Sets the state; with `notify`, `onValueChanged` runs when it changes.
    void SetIsOn(bool on, bool notify = true);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    ActionList<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void Reflect(TypeBuilder<Toggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    void Flip();
    void ShowGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    ActionList<bool> onValueChanged_;
    ToggleGroup* registeredWith_ = nullptr;
};

}  // namespace eng
