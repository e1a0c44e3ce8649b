#pragma once

#include <string>
#include <string_view>

namespace eng {

/// UTF-8 text to code points.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Decodes the code point at `at` and moves `at` past it. A byte that cannot start one, a sequence
    /// cut short, an overlong form, a surrogate or a value above U+10FFFF gives U+FFFD, consuming the
    /// longest prefix that could have begun a valid sequence (at least one byte).
    static char32_t Next(std::string_view text, std::size_t& at);
    static std::u32string Decode(std::string_view text);
};

}  // namespace eng
