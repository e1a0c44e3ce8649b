/*
 * Parses hex colour text and blends colours, using the operators of Color for the arithmetic.
 */
#include "engine/core/math/Color.h"

#include "engine/core/math/Mathf.h"

namespace eng {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    // The size is tested first, so text[0] is not read from empty text. Both lengths leave
    // complete digit pairs after the '#', which keeps i + 1 in range below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "#FF8000" gives 1, 128 / 255 = 0.502 and 0, and alpha keeps its preset 1.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

}  // namespace eng
