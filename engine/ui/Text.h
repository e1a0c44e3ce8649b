#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Font;

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };
/// What a line longer than the rectangle does: break between words, or run on past the edge.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
/// What lines below the rectangle do: left out, or drawn past the edge.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

/// An interface text: UTF-8 (invalid bytes show as U+FFFD), with rich-text markup (RichText) unless
/// switched off, in a TrueType font found by name (FontLibrary; the built-in font when it is
/// missing), placed in its rectangle by alignment, wrapping and, with best fit, shrunk to fit.
///
/// The layout is kept and made again only when something it depends on changes: the text, the font
/// and its settings, or the rectangle's size. What it draws is kept too while its colour, its size
/// on screen and the glyph atlas stay the same.
class Text final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    /// The font's name (see FontLibrary).
    const std::string& font() const { return fontName_; }
    void SetFont(std::string name);
    /// In local units (an em); at least 1.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    /// A multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Shrink (or grow) the font size, within the minimum and maximum, to the largest that fits.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextSizes(int minSize, int maxSize);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);

    /// The font in use (after the fallback); lays out first if needed.
    const std::shared_ptr<const Font>& resolvedFont();
    /// The font size the layout used (the best fit's when on).
    int usedFontSize();
    /// The characters placed, from the rectangle's bottom-left corner.
    const std::vector<LaidGlyph>& glyphs();
    /// The width of the text on one line and its height wrapped to the rectangle's width, at the font
    /// size.
    Vector2 preferredSize();
    /// How many times this text has been laid out.
    std::uint64_t layoutCount() const { return layoutCount_; }

    void Populate(UiMesh& mesh, UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Text>& type);

protected:
    void OnValidate() override;

private:
    void Changed() { dirty_ = true; }
    /// Lays out again if the text, its settings or its rectangle's size changed.
    void Layout();
    TextLayoutSettings Settings();

    std::string text_;
    std::string fontName_ = "DejaVuSans";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool richText_ = true;

    bool dirty_ = true;
    std::uint64_t layoutCount_ = 0;
    Vector2 laidOutSize_;
    std::shared_ptr<const Font> resolved_;
    std::string resolvedName_;
    int usedSize_ = 14;
    std::vector<StyledChar> chars_;
    std::vector<LaidGlyph> glyphs_;

    // What was drawn last, and for what.
    UiMesh mesh_;
    bool meshValid_ = false;
    int meshPixels_ = 0;
    std::uint32_t meshColor_ = 0;
    std::uint64_t meshAtlas_ = 0;
    Vector2 meshOrigin_;
};

}  // namespace eng
