/*
 * Breaks styled characters into lines and places them in a rectangle whose y axis points up.
 * BreakLines computes one advance per character and cuts the text into index ranges, and Finish
 * gives each range its width, height and ascent. Run turns the lines into glyph positions, while
 * Measure only sums them up, and BestFit calls Measure at trial sizes. Lines refer to characters
 * and advances by index, so the two arrays must stay parallel.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character, line break excluded
    float width = 0;      // trailing spaces excluded
    float height = 0;
    float ascent = 0;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// A size set on the character itself wins over the text's size, so best fit does not scale such
// characters.
float SizeOf(const StyledChar& c, const TextLayoutSettings& s) {
    return c.size > 0 ? c.size : s.fontSize;
}

float AdvanceOf(const StyledChar& c, const TextLayoutSettings& s) {
    // A carriage return takes no room, so "\r\n" ends a line just as "\n" does.
    if (c.c == '\r')
        return 0;
    const bool bold = s.bold || c.bold;
    // A tab is as wide as four spaces wherever it stands; there are no tab stops.
    const float ems = c.c == '\t' ? 4 * s.font->Advance(' ', bold) : s.font->Advance(c.c, bold);
    return ems * SizeOf(c, s);
}

void Finish(const std::vector<StyledChar>& chars, const TextLayoutSettings& s,
            const std::vector<float>& advances, Line line, std::vector<Line>& lines) {
    float biggest = 0;
    float x = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        biggest = std::max(biggest, SizeOf(chars[i], s));
        x += advances[i];
        // The width is taken only at visible characters, so trailing spaces do not push centred or
        // right-aligned lines aside. Advances of 5, 3, 5, 3 for "a b " give 13, not 16.
        if (!IsSpace(chars[i].c))
            line.width = x;
    }
    // An empty line has no character to take a size from; the text's size keeps blank lines from
    // collapsing.
    if (biggest == 0)
        biggest = s.fontSize;
    line.height = biggest * s.font->lineHeight() * s.lineSpacing;
    line.ascent = biggest * s.font->ascent();
    lines.push_back(line);
}

void BreakLines(const std::vector<StyledChar>& chars, const TextLayoutSettings& s,
                std::vector<float>& advances, std::vector<Line>& lines) {
    advances.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) advances[i] = AdvanceOf(chars[i], s);
    if (chars.empty())
        return;
    const bool wrap = s.wrap && s.size.x > 0;
    std::size_t start = 0;
    std::size_t lastSpace = chars.size();  // none yet on this line
    float x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].c;
        if (c == '\n') {
            Finish(chars, s, advances, {start, i}, lines);
            start = i + 1;
            lastSpace = chars.size();
            x = 0;
            continue;
        }
        // Spaces may hang past the edge without causing a break, and i > start leaves at least one
        // character on a line however narrow the rectangle is.
        if (wrap && !IsSpace(c) && i > start && x + advances[i] > s.size.x) {
            if (lastSpace < chars.size()) {
                Finish(chars, s, advances, {start, lastSpace}, lines);
                // The space at the break belongs to neither line. With a width of 30, letters of 8
                // and a space of 4, "ab cd" overflows at d (28 + 8), so "ab" is finished and the
                // new line starts at c.
                start = lastSpace + 1;
            } else {
                Finish(chars, s, advances, {start, i}, lines);
                start = i;
            }
            lastSpace = chars.size();
            x = 0;
            // The characters already passed since the break now belong to the new line, so their
            // advances are counted again: 8 for the c in that example.
            for (std::size_t k = start; k < i; ++k) x += advances[k];
        }
        if (IsSpace(c))
            lastSpace = i;
        x += advances[i];
    }
    // Runs even when nothing follows the last break, so "a\n" has two lines, the second one empty.
    Finish(chars, s, advances, {start, chars.size()}, lines);
}

float TotalHeight(const std::vector<Line>& lines) {
    float total = 0;
    for (const Line& line : lines) total += line.height;
    return total;
}

}  // namespace

void TextLayout::Run(const std::vector<StyledChar>& chars, const TextLayoutSettings& s,
                     std::vector<LaidGlyph>& out) {
    out.clear();
    if (!s.font)
        return;
    std::vector<float> advances;
    std::vector<Line> lines;
    BreakLines(chars, s, advances, lines);
    if (s.truncate) {
        float used = 0;
        std::size_t kept = 0;
        // A small allowance keeps a line that fits but for rounding.
        while (kept < lines.size() && used + lines[kept].height <= s.size.y + 0.01f)
            used += lines[kept++].height;
        // Cut before the total is taken, so that alignment uses only the lines that are drawn.
        lines.resize(kept);
    }
    const float total = TotalHeight(lines);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so row 1 and
    // column 2.
    const int row = static_cast<int>(s.alignment) / 3;
    const int column = static_cast<int>(s.alignment) % 3;
    // The top edge of the first line, measured from the bottom. For 40 of text in a height of 100
    // it is 100, 70 or 40; the middle case leaves 30 on both sides.
    float top = row == 0 ? s.size.y : row == 1 ? (s.size.y + total) * 0.5f : total;
    for (const Line& line : lines) {
        const float baseline = top - line.ascent;
        float x = column == 0 ? 0 : column == 1 ? (s.size.x - line.width) * 0.5f : s.size.x - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            if (!IsSpace(c.c) && c.c != '\r') {
                out.push_back({c.c,
                               s.bold || c.bold,
                               s.italic || c.italic,
                               SizeOf(c, s),
                               c.colored,
                               c.color,
                               {x, baseline}});
            }
            x += advances[i];
        }
        top -= line.height;
    }
}

Vector2 TextLayout::Measure(const std::vector<StyledChar>& chars, const TextLayoutSettings& s) {
    if (!s.font)
        return {};
    std::vector<float> advances;
    std::vector<Line> lines;
    BreakLines(chars, s, advances, lines);
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return {widest, TotalHeight(lines)};
}

int TextLayout::BestFit(const std::vector<StyledChar>& chars, TextLayoutSettings s, int minSize,
                        int maxSize) {
    int best = minSize;
    int low = minSize;
    int high = maxSize;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        s.fontSize = static_cast<float>(mid);
        const Vector2 need = Measure(chars, s);
        // With wrapping the width is not tested, because long lines turn into extra height.
        const bool fits = need.y <= s.size.y + 0.01f && (s.wrap || need.x <= s.size.x + 0.01f);
        if (fits) {
            // A size that fits is remembered and larger ones are tried. From 10 to 40 the first
            // trial is 25, then 33 if it fits or 17 if not.
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace eng
