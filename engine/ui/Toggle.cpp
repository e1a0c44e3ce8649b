/*
 * Keeps an on/off state, shows it by enabling a graphic, and coordinates with an optional group.
 * Clicks and submits go through Flip to SetIsOn. group_ is the chosen group, while registeredWith_
 * is the one this toggle has joined, which SetGroup and OnEnable set and OnDisable clears.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

const EngineType<Toggle, Selectable> kToggleType("Toggle");

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Field<&Toggle::isOn_>("isOn")
        .Field<&Toggle::graphic_>("graphic")
        .Field<&Toggle::group_>("group")
        .Field<&Toggle::onValueChanged_>("onValueChanged");
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_)
        return;
    ToggleGroup* group = registeredWith_;
    // While enabled, a toggle cannot be switched off if its group insists on having one on; the
    // call simply has no effect.
    if (!on && group && !group->allowSwitchOff() && isActiveAndEnabled())
        return;
    isOn_ = on;
    ShowGraphic();
    if (on && group)
        group->NotifyToggleOn(*this, notify);
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (registeredWith_)
        registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
    group_ = group;
    // A disabled toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        registeredWith_ = group;
        if (isOn_)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.Get())
        graphic->SetEnabled(isOn_);
}

void Toggle::Flip() {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == 0)
        Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    // Flip checks this too, but the flash must not show either.
    if (!IsInteractable())
        return;
    Flip();
    Flash(SelectionState::Pressed);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Registered before the count, and isOn_ is written directly because SetIsOn could refuse to
    // switch off and would run the listeners.
    if (ToggleGroup* group = group_.Get()) {
        group->Register(*this);
        registeredWith_ = group;
        // A group keeps one on: the toggle that was on first stays on.
        if (isOn_ && group->ActiveToggles().size() > 1)
            isOn_ = false;
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (registeredWith_)
        registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::OnValidate() {
    Selectable::OnValidate();
    onValueChanged_.Report(*this, "onValueChanged");
}

}  // namespace eng
