#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// Held, went-down and went-up flags of a fixed set of buttons (keys, mouse buttons, a gamepad's
/// buttons), numbered from 0. Presses and releases are applied in the order they happened; the
/// per-frame flags hold from one BeginFrame to the next, so a press and release between two frames
/// reads as down and up in the same frame and not held afterwards.
class ButtonStates {
public:
    explicit ButtonStates(std::size_t count);

    /// Starts a frame: clears the went-down and went-up flags, keeps what is held.
    void BeginFrame();
    /// A press of a held button (a key repeat) and a release of a button that is up do nothing;
    /// an index out of range does nothing.
    void Press(std::size_t button);
    void Release(std::size_t button);
    /// Releases every held button (lost focus, an unplugged device).
    void ReleaseAll();

    /// Whether the button is down after this frame's presses and releases.
    bool Held(std::size_t button) const { return Has(button, kHeld); }
    bool WentDown(std::size_t button) const { return Has(button, kDown); }
    bool WentUp(std::size_t button) const { return Has(button, kUp); }
    /// Whether any button is held or went down this frame.
    bool Any() const;

private:
    static constexpr std::uint8_t kHeld = 1;
    static constexpr std::uint8_t kDown = 2;
    static constexpr std::uint8_t kUp = 4;

    bool Has(std::size_t button, std::uint8_t flag) const {
        return button < flags_.size() && (flags_[button] & flag) != 0;
    }

    std::vector<std::uint8_t> flags_;
};

}  // namespace eng
