#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

/// Seamlessly tiling surface textures made from noise, the same on every run: concrete, asphalt,
/// sand, grass, metal, wood and water, plus the magenta checker that stands in for missing content.
class ProceduralTextures {
public:
    static constexpr int kSize = 256;  // pixels along each side

    /// The texture of this name, or null for a name that is none of them.
    static std::shared_ptr<const Texture> ByName(std::string_view name);
    /// Magenta and black squares, 8 x 8 of them.
    static std::shared_ptr<const Texture> MissingChecker();
};

}  // namespace eng
