#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {

std::atomic<std::uint64_t> g_nextTextureId{1};

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)), id_(g_nextTextureId.fetch_add(1)) {
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
        width_ = 1;
        height_ = 1;
        pixels_ = {255, 255, 255, 255};
    }
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace eng
