#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {
class Texture;
}

namespace eng::detail {

/// Uploads each texture once (mipmapped, the nearest level filtered, repeating) and keeps it while the
/// texture lives; a null texture is a 1 x 1 white one. Needs a current context.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    /// The GL texture name.
    unsigned Get(const std::shared_ptr<const Texture>& texture);
    /// Frees the GPU copies of textures that no longer exist.
    void Collect();

private:
    struct Entry {
        unsigned name;
        std::weak_ptr<const Texture> texture;
    };

    unsigned white_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace eng::detail
