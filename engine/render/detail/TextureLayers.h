#pragma once

#include <vector>

namespace eng {
class Texture;
}

namespace eng::detail {

/// Textures of one size as the layers of one texture array, mipmapped and repeating; a null texture
/// is a plain white layer. Needs a current context.
class TextureLayers {
public:
    /// `layers` are read now and need not outlive the call; the textures among them are all
    /// `width` x `height`.
    TextureLayers(int width, int height, const std::vector<const Texture*>& layers);
    ~TextureLayers();
    TextureLayers(const TextureLayers&) = delete;
    TextureLayers& operator=(const TextureLayers&) = delete;

    /// Binds the array to texture unit 0.
    void Bind() const;

private:
    unsigned name_ = 0;
};

}  // namespace eng::detail
