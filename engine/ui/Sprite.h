#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Texture.h"

namespace eng {

/// A 2D image for interface images: a part of a texture, with the border widths that a sliced image
/// keeps unstretched. Immutable once made and shared (SpriteLibrary).
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    /// The part of the texture, in pixels from the texture's bottom-left corner.
    Rect rect;
    /// Left, bottom, right and top border widths in pixels (0 for none).
    Vector4 border;
};

}  // namespace eng
