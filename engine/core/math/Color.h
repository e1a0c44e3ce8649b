/*
 * Defines a colour as four floats with constexpr arithmetic, so colours can be computed at compile
 * time. The operators treat alpha like the other components and clamp nothing; only Lerp limits
 * its t, and FromHex yields values in [0, 1] by construction.
 */
#pragma once

#include <optional>
#include <string_view>

namespace eng {

/// Linear RGBA colour, components nominally in [0, 1] (not clamped; HDR values pass through).
struct Color {
    // A default colour is opaque black, unlike clear, whose alpha is 0.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Only declared here, because Color is still incomplete inside its own definition; the
    // constexpr values follow below the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    /// Transparent black.
    static const Color clear;

    /// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);

    /// Component-wise, t clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    // A t outside [0, 1] extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
    static Color LerpUnclamped(Color from, Color to, float t);
};

// inline lets this header be included in many source files while the program keeps one object per
// constant.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Component-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled too: white * 0.5f is half-transparent gray, not the opaque gray constant.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
/// Exact component-wise comparison.
constexpr bool operator==(Color x, Color y) {
    // A NaN component makes a colour unequal even to itself.
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

}  // namespace eng
