/*
 * Merges the bound keys and the buttons of all given pads into one state, then compares it with
 * the previous frame's.
 */
#include "engine/input/VirtualButton.h"

#include "engine/input/ButtonStates.h"
#include "engine/input/Gamepad.h"

namespace eng {

void VirtualButton::Update(const ButtonStates& keys, std::span<const Gamepad> pads) {
    bool held = false;
    bool down = false;
    bool up = false;
    for (KeyCode key : definition_.keys) {
        const auto index = static_cast<std::size_t>(key);
        held |= keys.Held(index);
        down |= keys.WentDown(index);
        up |= keys.WentUp(index);
    }
    for (const Gamepad& pad : pads) {
        for (GamepadButton button : definition_.gamepad) {
            held |= pad.GetButton(button);
            down |= pad.GetButtonDown(button);
            up |= pad.GetButtonUp(button);
        }
    }
    const bool was = held_;
    held_ = held;
    // Holding a second bound key while the first is held gives no new down.
    down_ = !was && (held || down);
    // A tap within one frame has down and up set but held false, so both edges are reported.
    up_ = !held && (was || up);
}

}  // namespace eng
