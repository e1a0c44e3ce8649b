#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;
class Toggle;

/// Toggles of which at most one is on: turning one on turns the others off. Unless
/// `allowSwitchOff`, the one that is on cannot be turned off by the player.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    /// The group's enabled toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every toggle of the group off, unless that is not allowed.
    void SetAllTogglesOff(bool notify = true);

    static void Reflect(TypeBuilder<ToggleGroup>& type);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` was turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace eng
