#pragma once

#include "engine/core/math/Vector2.h"

namespace eng {

/// An axis-aligned rectangle: the corner with the smallest coordinates and the size (not negative
/// for a proper rectangle). Y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect MinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges included.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    /// The part both cover; zero-sized (at the nearer corner) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const float x0 = x > other.x ? x : other.x;
        const float y0 = y > other.y ? y : other.y;
        const float x1 = xMax() < other.xMax() ? xMax() : other.xMax();
        const float y1 = yMax() < other.yMax() ? yMax() : other.yMax();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
