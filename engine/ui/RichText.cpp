/*
 * Splits a text into characters that each carry their final style. Parse walks the text once: at a
 * '<' it lets ApplyTag try to read a tag and change the running Style, and otherwise it decodes
 * one character and stamps it with that style. ApplyTag returns 0 and leaves the style unchanged
 * for what it can't read, and the '<' then comes out as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

std::optional<Color> ParseColor(std::string_view value) {
    // Strips one matching pair of quotes. The length test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (const auto hex = Color::FromHex(value))
        return hex;
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"red", Color::red},           {"green", Color(0, 0.5f, 0)}, {"blue", Color::blue},
        {"white", Color::white},       {"black", Color::black},      {"yellow", Color::yellow},
        {"cyan", Color::cyan},         {"magenta", Color::magenta},  {"grey", Color::gray},
        {"orange", Color(1, 0.65f, 0)}};
    for (const auto& [name, color] : kNamed) {
        if (name == value)
            return color;
    }
    return std::nullopt;
}

/// The state of the markup at a point of the text.
struct Style {
    // Counters and stacks let tags nest: in <size=20>a<size=30>b</size>c the sizes are 20, 30 and
    // 20 again. Each kind is tracked apart, so tags of different kinds may close in any order.
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

/// Applies the tag at text[at] (which is '<') when it is one this reads; returns its length, or 0.
std::size_t ApplyTag(std::string_view text, std::size_t at, Style& style) {
    // The nearest '>' may belong to a later tag. In "a < b <i>" the first try reads " b <i" and
    // fails, and the real tag is read when the walk gets there.
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos)
        return 0;
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    const std::size_t length = close - at + 1;
    if (tag == "b")
        return ++style.bold, length;
    if (tag == "i")
        return ++style.italic, length;
    if (tag == "/b")
        return style.bold > 0 ? (--style.bold, length) : 0;
    if (tag == "/i")
        return style.italic > 0 ? (--style.italic, length) : 0;
    if (tag == "/color")
        return style.colors.empty() ? 0 : (style.colors.pop_back(), length);
    if (tag == "/size")
        return style.sizes.empty() ? 0 : (style.sizes.pop_back(), length);
    if (tag.starts_with("color=")) {
        if (const auto color = ParseColor(tag.substr(6))) {
            style.colors.push_back(*color);
            return length;
        }
        return 0;
    }
    if (tag.starts_with("size=") && tag.size() > 5) {
        const std::string number(tag.substr(5));
        char* end = nullptr;
        const float size = std::strtof(number.c_str(), &end);
        // The whole value must be a number: "12px" stops at the p and is refused. The range test
        // also rejects infinity and NaN.
        if (end == number.c_str() + number.size() && size > 0 && size < 10000) {
            style.sizes.push_back(size);
            return length;
        }
    }
    return 0;
}

}  // namespace

void RichText::Parse(std::string_view text, bool markup, std::vector<StyledChar>& out) {
    Style style;
    for (std::size_t at = 0; at < text.size();) {
        if (markup && text[at] == '<') {
            if (const std::size_t length = ApplyTag(text, at, style)) {
                at += length;
                continue;
            }
        }
        StyledChar c;
        // Next moves at past the character it decodes, which is what advances the loop here.
        c.c = Utf8::Next(text, at);
        c.bold = style.bold > 0;
        c.italic = style.italic > 0;
        c.size = style.sizes.empty() ? 0 : style.sizes.back();
        c.colored = !style.colors.empty();
        if (c.colored)
            c.color = style.colors.back();
        out.push_back(c);
    }
}

}  // namespace eng
