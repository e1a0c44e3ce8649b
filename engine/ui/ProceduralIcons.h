#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace eng {

/// Sprites drawn by code, the same on every run: white shapes on transparency, anti-aliased, to be
/// tinted by an image's colour. `icons/<name>` are 64 x 64 pictures of the weapons and of the
/// controls (fire, reload, aim, jump, crouch, pause, play, home, settings, ...); `ui/<name>` are the
/// framework's shapes: the sliced `ui/panel` and `ui/button` (rounded, with borders), `ui/white`,
/// `ui/circle`, `ui/ring`, `ui/knob` and `ui/checkmark`.
class ProceduralIcons {
public:
    static constexpr int kIconSize = 64;

    /// The sprite of this name, newly drawn, or null for a name that is none of them.
    static std::shared_ptr<const Sprite> ByName(std::string_view name);
    /// Every name ByName knows.
    static std::vector<std::string_view> Names();
};

}  // namespace eng
