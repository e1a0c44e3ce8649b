#pragma once

#include "engine/ui/Font.h"

namespace eng::detail {

/// The font compiled into the engine, for when no font file can be found: the printable ASCII
/// characters as 5 x 7 pixel glyphs in cells of 6 x 8, scaled without smoothing; any other character
/// is a hollow box. Bold doubles each stroke's width.
class BuiltinFont final : public Font {
public:
    BuiltinFont();

    float ascent() const override { return 1.0f; }
    float descent() const override { return -0.125f; }
    float lineGap() const override { return 0.125f; }
    bool HasGlyph(char32_t c) const override;
    float Advance(char32_t c, bool bold) const override;
    GlyphBitmap Rasterize(char32_t c, bool bold, int pixelsPerEm) const override;
};

}  // namespace eng::detail
