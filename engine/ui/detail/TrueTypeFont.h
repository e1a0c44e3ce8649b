#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Font.h"

namespace eng::detail {

/// A font read from TrueType files (through stb_truetype): the regular face and, when its file is
/// there, the bold one; without it bold glyphs are drawn one pixel wider.
class TrueTypeFont final : public Font {
public:
    /// Null, with `error` saying why, when the regular file cannot be read as a font; a bold file
    /// that cannot be read is left out.
    static std::unique_ptr<TrueTypeFont> Open(std::string name, const std::string& regularPath,
                                              const std::string& boldPath, std::string& error);
    ~TrueTypeFont() override;

    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineGap() const override { return lineGap_; }
    bool HasGlyph(char32_t c) const override;
    float Advance(char32_t c, bool bold) const override;
    GlyphBitmap Rasterize(char32_t c, bool bold, int pixelsPerEm) const override;

private:
    struct Face;
    explicit TrueTypeFont(std::string name);
    /// The face for the style and the glyph index it draws for `c` (its replacement when it has none).
    const Face& FaceFor(bool bold) const;
    int GlyphIndex(const Face& face, char32_t c) const;

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    float ascent_ = 0.8f;
    float descent_ = -0.2f;
    float lineGap_ = 0;
    mutable std::unordered_map<char32_t, float> advances_[2];
};

}  // namespace eng::detail
