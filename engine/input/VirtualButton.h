#pragma once

#include <span>
#include <string>

#include "engine/input/InputConfig.h"

namespace eng {

class ButtonStates;
class Gamepad;

/// One named button at run time: held while any of its keys or gamepad buttons is, down in the
/// frame it starts being held (or is tapped), up in the frame it stops (a device unplugged while
/// holding it included).
class VirtualButton {
public:
    explicit VirtualButton(InputConfig::Button definition) : definition_(std::move(definition)) {}

    const std::string& name() const { return definition_.name; }

    /// One frame: `keys` indexed by KeyCode.
    void Update(const ButtonStates& keys, std::span<const Gamepad> pads);

    bool held() const { return held_; }
    bool wentDown() const { return down_; }
    bool wentUp() const { return up_; }

private:
    InputConfig::Button definition_;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

}  // namespace eng
