/*
 * Formats a double by letting std::to_chars find the shortest round-trip digits and then laying
 * those digits out by their exponent.
 */
#include "game/ads/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string DecimalText::Of(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::string out = std::signbit(value) ? "-" : "";
    // Negative zero also compares equal to 0, so it comes out as "-0".
    if (value == 0)
        return out + "0";
    // The shortest round-trip digits, as d.ddde±x.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1);
    // "2.5e+00" has its e at 3 and gives the digits "25"; "5e+00" has it at 1, with no point to
    // skip.
    if (e > 1)
        digits.append(text, 2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);

    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        const std::string power = std::to_string(std::abs(exponent));
        return out.append(exponent < 0 ? "E-" : "E+").append(power.size() < 2 ? "0" : "").append(power);
    }
    if (exponent < 0)
        return out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    // 12.5 has digits "125" and exponent 1, so two digits precede the point; 10 has only "1" and
    // gets one zero.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return out.append(digits).append(whole - digits.size(), '0');
    return out.append(digits, 0, whole).append(".").append(digits, whole);
}
