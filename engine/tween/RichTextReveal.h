#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

/// A text with rich-text markup, split so that any number of its visible characters can be shown
/// with the markup intact.
///
/// A tag is '<', an optional '/', a name (a letter, then letters, digits, '-' or '_'), optionally '='
/// or a space followed by anything but '<' and '>', then '>': `<b>`, `<color=#ff0000>`, `</color>`.
/// Anything else, a lone '<' included, is visible text. A closing tag closes the innermost open tag
/// of the same name (names compare case-insensitively); an opening tag that is never closed stands
/// alone (`<br>`). Visible characters are UTF-8 code points, so a multi-byte character is never cut.
///
/// Showing n visible characters gives the text up to and including the n-th visible character, so
/// every tag before it is whole, followed by the closing tags of the tags still open there,
/// innermost first. Showing none gives ""; showing all gives the text exactly.
class RichTextReveal {
public:
    explicit RichTextReveal(std::string text);

    int VisibleCount() const { return static_cast<int>(visibleEnds_.size()); }
    /// Writes the text showing the first `count` visible characters (clamped) into `out`, reusing its
    /// storage.
    void Build(int count, std::string& out) const;
    const std::string& text() const { return text_; }

private:
    struct Tag {
        std::size_t begin;
        std::size_t end;  // one past '>'
        bool closing;
        std::size_t nameBegin;
        std::size_t nameEnd;
    };
    /// A matched opening/closing pair: the opening tag ends at openEnd, the closing one spans
    /// [closeBegin, closeEnd).
    struct Pair {
        std::size_t openEnd;
        std::size_t closeBegin;
        std::size_t closeEnd;
    };

    bool ParseTag(std::size_t at, Tag& tag) const;
    bool SameName(const Tag& a, const Tag& b) const;

    std::string text_;
    std::vector<std::size_t> visibleEnds_;  // one past the last byte of each visible character
    std::vector<Pair> pairs_;               // in the order of their opening tags
};

}  // namespace eng
