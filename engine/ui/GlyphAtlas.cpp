#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

namespace {

constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;

std::uint64_t Key(const Font& font, char32_t c, bool bold, int pixels) {
    return (static_cast<std::uint64_t>(font.id()) << 40) | (static_cast<std::uint64_t>(pixels) << 22) |
           (static_cast<std::uint64_t>(bold) << 21) | (static_cast<std::uint64_t>(c) & 0x1fffff);
}

}  // namespace

GlyphAtlas::GlyphAtlas(World&) {
    Reset();
}

void GlyphAtlas::Reset() {
    coverage_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    glyphs_.clear();
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(&coverage_[static_cast<std::size_t>(y) * kSize], kWhiteBlock, std::uint8_t{255});
    whiteUv_ = {(kWhiteBlock * 0.5f) / kSize, (kWhiteBlock * 0.5f) / kSize};
    shelfX_ = kWhiteBlock + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    ++version_;
    ++generation_;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (shelfX_ + width + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSize || width > kSize)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t c, bool bold, int pixelsPerEm) {
    const int pixels = std::clamp(pixelsPerEm, kMinPixels, kMaxPixels);
    const std::uint64_t key = Key(font, c, bold, pixels);
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    const GlyphBitmap bitmap = font.Rasterize(c, bold, pixels);
    int x = 0;
    int y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
        Reset();
        Place(bitmap.width, bitmap.height, x, y);
    }
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(&bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width], bitmap.width,
                    &coverage_[static_cast<std::size_t>(y + row) * kSize + x]);
    }
    constexpr float texel = 1.0f / kSize;
    AtlasGlyph glyph{static_cast<float>(x) * texel,
                     static_cast<float>(y) * texel,
                     static_cast<float>(x + bitmap.width) * texel,
                     static_cast<float>(y + bitmap.height) * texel,
                     bitmap.left,
                     bitmap.top,
                     bitmap.width,
                     bitmap.height};
    ++version_;
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace eng
