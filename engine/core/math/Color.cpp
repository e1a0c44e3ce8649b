#include "engine/core/math/Color.h"

#include "engine/core/math/Mathf.h"

namespace eng {

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

}  // namespace eng
