#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/RichText.h"

namespace eng {

class Font;

/// Where a text's lines sit in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text lays itself out in a rectangle of `size` (local units).
struct TextLayoutSettings {
    const Font* font = nullptr;
    float fontSize = 14;
    bool bold = false;
    bool italic = false;
    /// A multiple of the font's line height.
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines between words (within a word that is too long on its own) to keep to the width.
    bool wrap = true;
    /// Leave out the lines that do not fit the height whole.
    bool truncate = true;
    Vector2 size;
};

/// One character placed: its pen position on the baseline, from the rectangle's bottom-left corner.
struct LaidGlyph {
    char32_t c = 0;
    bool bold = false;
    bool italic = false;
    float size = 0;
    bool colored = false;
    Color color = Color::white;
    Vector2 pen;
};

/// Breaks styled text into lines and places its characters (unkerned advances of the font).
class TextLayout {
public:
    /// Places the visible characters into `out` (emptied first); spaces take room but are not placed.
    static void Run(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings,
                    std::vector<LaidGlyph>& out);
    /// The widest line and the height of all lines at these settings (wrapped within the width when
    /// wrapping, never truncated).
    static Vector2 Measure(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings);
    /// The largest whole font size from `minSize` to `maxSize` at which the text fits the rectangle:
    /// all its lines within the height, and without wrapping within the width. `minSize` when none
    /// does.
    static int BestFit(const std::vector<StyledChar>& chars, TextLayoutSettings settings, int minSize,
                       int maxSize);
};

}  // namespace eng
