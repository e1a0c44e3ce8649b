#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/reflect/EngineType.h"
#include "engine/ui/Toggle.h"

namespace eng {

const EngineType<ToggleGroup, Behaviour> kToggleGroupType("ToggleGroup");

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& type) {
    type.Field<&ToggleGroup::allowSwitchOff_>("allowSwitchOff");
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_) {
        if (t->isOn())
            on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    if (!allowSwitchOff_)
        return;
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) t->SetIsOn(false, notify);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) {
        if (t != &toggle && t->isOn()) {
            // Going off for the group, not for the player, so the group's rule does not stop it.
            const bool allowed = allowSwitchOff_;
            allowSwitchOff_ = true;
            t->SetIsOn(false, notify);
            allowSwitchOff_ = allowed;
        }
    }
}

}  // namespace eng
