#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/GamepadAxis.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace eng {

/// The named axes and buttons of a game, as read from `input.json` under the content root (the
/// format is in content/README.md) or the built-in defaults.
struct InputConfig {
    /// Keys that push an axis towards -1 and +1, smoothed: the value moves towards the keys' target
    /// at `sensitivity` units/s and back to 0 at `gravity` units/s once they are released; with
    /// `snap`, pressing the opposite direction jumps through 0 first. Both directions held cancel.
    struct KeySource {
        std::vector<KeyCode> negative{};
        std::vector<KeyCode> positive{};
        float gravity = 3.0f;
        float sensitivity = 3.0f;
        bool snap = false;
    };
    /// A gamepad axis, from every connected pad (the largest magnitude wins). Values inside the dead
    /// zone read 0 and the rest is rescaled to start from 0 at its edge; then times `scale`.
    struct GamepadSource {
        GamepadAxis axis = GamepadAxis::LeftX;
        float deadZone = 0.19f;
        float scale = 1.0f;
        bool invert = false;
    };
    /// Mouse movement of the frame in pixels (Y up) times `scale`; not clamped.
    struct MouseSource {
        enum class Direction { X, Y };
        Direction direction = Direction::X;
        float scale = 0.1f;
        bool invert = false;
    };
    /// A named axis: the source of the largest magnitude gives its value.
    struct Axis {
        std::string name;
        std::optional<KeySource> keys{};
        std::optional<GamepadSource> gamepad{};
        std::optional<MouseSource> mouse{};
    };
    /// A named button: held while any of its keys or gamepad buttons is.
    struct Button {
        std::string name;
        std::vector<KeyCode> keys;
        std::vector<GamepadButton> gamepad;
    };

    std::vector<Axis> axes;
    std::vector<Button> buttons;

    /// "Horizontal" (A/D, left/right, left stick X), "Vertical" (S/W, down/up, left stick Y),
    /// "Mouse X" and "Mouse Y" (mouse movement, right stick), and the buttons
    /// "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel".
    static InputConfig Defaults();
    /// Reads `file`. A missing file gives the defaults (logged as information); a file with a
    /// problem logs the first one as `file: place: message` and gives the defaults.
    static InputConfig Load(const std::string& file);
    /// `input.json` under the content root, or the defaults when no root is set.
    static InputConfig LoadFromContent();
};

}  // namespace eng
