#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

class World;

/// A world's textures by name: the procedural surfaces (ProceduralTextures) or image files under
/// the content root. Each is made once per world. A name that resolves to nothing is logged once and
/// gets the magenta checker.
class TextureLibrary {
public:
    explicit TextureLibrary(World&) {}

    /// The texture, or the checker for an unknown name; null for the empty name (plain colour).
    std::shared_ptr<const Texture> Get(const std::string& name);
    const std::shared_ptr<const Texture>& checker();

private:
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::shared_ptr<const Texture> checker_;
};

}  // namespace eng
