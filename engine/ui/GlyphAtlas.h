#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace eng {

class Font;
class World;

/// Where a glyph is in the atlas and how it sits on the pen, in pixels at its size.
struct AtlasGlyph {
    /// Texture coordinates of the bitmap: u from the left, v from the top.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The world's glyphs drawn at the sizes they are shown at, packed into one coverage texture that
/// the renderer draws text (and, through its white texel, plain shapes) with. Glyphs are drawn on
/// first use; when the texture is full it is emptied and begins again (`generation` changes, and
/// whatever kept coordinates from before must look them up again).
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 160;

    explicit GlyphAtlas(World&);

    /// The glyph at `pixelsPerEm` (clamped to kMinPixels..kMaxPixels).
    const AtlasGlyph& Get(const Font& font, char32_t c, bool bold, int pixelsPerEm);
    /// Texture coordinates of a texel that is fully covered.
    Vector2 whiteUv() const { return whiteUv_; }

    /// Changes whenever the texture changes.
    std::uint64_t version() const { return version_; }
    /// Changes when the texture is emptied.
    std::uint64_t generation() const { return generation_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }

private:
    void Reset();
    bool Place(int width, int height, int& x, int& y);

    std::vector<std::uint8_t> coverage_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    Vector2 whiteUv_;
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace eng
