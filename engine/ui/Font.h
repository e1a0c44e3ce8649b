#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// A glyph drawn at a size: coverage bytes, rows from the top, and where the bitmap sits relative to
/// the pen on the baseline, in pixels with Y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen to the bitmap's left edge.
    int left = 0;
    /// From the baseline up to the bitmap's top edge.
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// A typeface with a regular and a bold face. Sizes are in ems: a font size of s draws an em s units
/// tall. Immutable once made; shared by every text that uses it.
class Font {
public:
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// A number of its own among the fonts of the process, for caches keyed by font.
    std::uint32_t id() const { return id_; }

    /// Above the baseline (positive) and below it (negative), and the gap between lines, in ems.
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    virtual float lineGap() const = 0;
    float lineHeight() const { return ascent() - descent() + lineGap(); }

    /// Whether the font draws this character itself (otherwise it draws its replacement glyph).
    virtual bool HasGlyph(char32_t c) const = 0;
    /// How far the pen moves after the character, in ems.
    virtual float Advance(char32_t c, bool bold) const = 0;
    /// The character at `pixelsPerEm` pixels an em.
    virtual GlyphBitmap Rasterize(char32_t c, bool bold, int pixelsPerEm) const = 0;

protected:
    explicit Font(std::string name);

private:
    std::string name_;
    std::uint32_t id_;
};

}  // namespace eng
