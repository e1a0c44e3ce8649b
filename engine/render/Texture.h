#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"

namespace eng {

/// An RGBA image, 8 bits per channel, rows from the top. Shared as `std::shared_ptr<const Texture>`;
/// the renderer uploads each once (with mipmaps, repeating), keyed by id.
class Texture {
public:
    /// `pixels` holds width * height * 4 bytes; a mismatch gives a 1 x 1 white texture.
    Texture(int width, int height, std::vector<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The pixel at column x, row y from the top, clamped to the image.
    Color GetPixel(int x, int y) const;
    std::uint64_t id() const { return id_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
};

}  // namespace eng
