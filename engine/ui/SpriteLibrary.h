#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace eng {

class World;

/// A world's sprites by name, each made once: the generated ones (ProceduralIcons: `icons/...` for
/// weapons and controls, `ui/...` for panels, buttons, knobs and marks) or image files under the
/// content root (`sprites/logo.png`). A name that resolves to nothing is logged once and gives null,
/// which an image draws as a plain rectangle of its colour.
class SpriteLibrary {
public:
    explicit SpriteLibrary(World&) {}

    /// The sprite, or null for the empty name and for names that resolve to nothing.
    std::shared_ptr<const Sprite> Get(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace eng
