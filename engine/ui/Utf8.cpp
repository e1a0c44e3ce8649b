#include "engine/ui/Utf8.h"

namespace eng {

char32_t Utf8::Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;  // range of the second byte, which rules out overlong forms and surrogates
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        ++at;
        return kReplacement;
    }
    std::size_t i = at + 1;
    for (int k = 1; k < length; ++k, ++i) {
        const bool inRange =
            i < text.size() && byte(i) >= (k == 1 ? low : 0x80) && byte(i) <= (k == 1 ? high : 0xBF);
        if (!inRange) {
            at = i;
            return kReplacement;
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    at = i;
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) out.push_back(Next(text, at));
    return out;
}

}  // namespace eng
