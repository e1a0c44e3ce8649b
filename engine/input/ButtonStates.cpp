#include "engine/input/ButtonStates.h"

#include <algorithm>

namespace eng {

ButtonStates::ButtonStates(std::size_t count) : flags_(count, 0) {}

void ButtonStates::BeginFrame() {
    for (std::uint8_t& f : flags_) f &= kHeld;
}

void ButtonStates::Press(std::size_t button) {
    if (button >= flags_.size() || (flags_[button] & kHeld))
        return;
    flags_[button] |= kHeld | kDown;
}

void ButtonStates::Release(std::size_t button) {
    if (button >= flags_.size() || !(flags_[button] & kHeld))
        return;
    flags_[button] = static_cast<std::uint8_t>((flags_[button] & ~kHeld) | kUp);
}

void ButtonStates::ReleaseAll() {
    for (std::size_t i = 0; i < flags_.size(); ++i) Release(i);
}

bool ButtonStates::Any() const {
    return std::any_of(flags_.begin(), flags_.end(),
                       [](std::uint8_t f) { return (f & (kHeld | kDown)) != 0; });
}

}  // namespace eng
