/*
 * Keeps one GL texture for each engine texture, keyed by id. Get uploads on first use and returns
 * the stored name afterwards, with a shared white texture standing in for null. Weak references
 * let Collect free textures whose owners are gone; the white one is held outside the map, so it
 * lasts as long as the cache.
 */
#include "engine/render/detail/GpuTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace eng::detail {
namespace {

GLuint Upload(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The pixel rows are tightly packed, so GL must not expect padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The minifying filter below reads mip levels; without a full chain the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Blending two mip levels as well costs a software rasteriser a quarter more per pixel and does
    // not show on the engine's surfaces.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
}

GpuTextureCache::~GpuTextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
}

// A miss leaves the new texture bound to the active unit and a hit binds nothing, so callers must
// bind the result themselves.
unsigned GpuTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture)
        return white_;
    if (auto found = entries_.find(texture->id()); found != entries_.end())
        return found->second.name;
    const GLuint name = Upload(texture->width(), texture->height(), texture->pixels().data());
    entries_.emplace(texture->id(), Entry{name, texture});
    return name;
}

void GpuTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::detail
