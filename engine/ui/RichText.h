#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"

namespace eng {

/// A character of a text with the style its markup gives it.
struct StyledChar {
    char32_t c = 0;
    bool bold = false;
    bool italic = false;
    /// The font size set by `<size=N>`, 0 for the text's own.
    float size = 0;
    /// Set by `<color=...>`; otherwise the text's colour.
    bool colored = false;
    Color color = Color::white;
};

/// Reads a text's markup: `<b>`, `<i>`, `<color=#rrggbb>` (or `#rrggbbaa`, or a name: red, green, blue,
/// white, black, yellow, cyan, magenta, grey, orange) and `<size=N>`, each closed by its closing tag
/// (`</b>`, `</color>`, ...; an open tag lasts to the end). Anything else that looks like a tag,
/// a closing tag with nothing open and a lone '<' are shown as they are written. Invalid UTF-8
/// becomes U+FFFD.
class RichText {
public:
    /// Appends the characters of `text` to `out`; without `markup` every character is shown as written.
    static void Parse(std::string_view text, bool markup, std::vector<StyledChar>& out);
};

}  // namespace eng
