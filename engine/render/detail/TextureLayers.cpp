#include "engine/render/detail/TextureLayers.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/Texture.h"

namespace eng::detail {

TextureLayers::TextureLayers(int width, int height, const std::vector<const Texture*>& layers) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, static_cast<GLsizei>(layers.size()), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<std::uint8_t> white;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const void* pixels = nullptr;
        if (layers[i]) {
            pixels = layers[i]->pixels().data();
        } else {
            white.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
            pixels = white.data();
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), width, height, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Blending two mip levels as well costs a software rasteriser a quarter more per pixel and does
    // not show on the engine's surfaces.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

TextureLayers::~TextureLayers() {
    glDeleteTextures(1, &name_);
}

void TextureLayers::Bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name_);
}

}  // namespace eng::detail
