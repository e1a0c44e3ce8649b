#pragma once

#include <cmath>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace eng {

/// A 2D affine map: p -> origin + x * p.x + y * p.y. How an interface element's local space lies on
/// the screen.
struct UiAffine {
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 origin{};

    Vector2 Apply(Vector2 p) const {
        return {origin.x + x.x * p.x + y.x * p.y, origin.y + x.y * p.x + y.y * p.y};
    }
    /// This after `inner` (inner first).
    UiAffine Then(const UiAffine& inner) const {
        return {{x.x * inner.x.x + y.x * inner.x.y, x.y * inner.x.x + y.y * inner.x.y},
                {x.x * inner.y.x + y.x * inner.y.y, x.y * inner.y.x + y.y * inner.y.y},
                Apply(inner.origin)};
    }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    /// Screen pixels per local unit (the square root of the area scale).
    float Scale() const { return std::sqrt(std::abs(Determinant())); }
    /// The point mapped to `p`; false for a map that flattens the plane.
    bool Invert(Vector2 p, Vector2& local) const {
        const float det = Determinant();
        if (std::abs(det) < 1e-12f)
            return false;
        const Vector2 d(p.x - origin.x, p.y - origin.y);
        local = {(d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det};
        return true;
    }
    /// The axis-aligned box around the mapped rectangle.
    Rect Bounds(const Rect& r) const {
        const Vector2 corners[4] = {Apply(r.min()), Apply({r.xMin(), r.yMax()}), Apply(r.max()),
                                    Apply({r.xMax(), r.yMin()})};
        Vector2 lo = corners[0];
        Vector2 hi = corners[0];
        for (const Vector2& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        return Rect::MinMax(lo, hi);
    }
};

}  // namespace eng
