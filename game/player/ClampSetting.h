#pragma once

#include "engine/core/math/Mathf.h"

namespace Kelvane {

/// Clamps a setting into [min, max]; returns whether it changed. A NaN becomes the minimum.
inline bool ClampSetting(float& value, float min, float max) {
    const float clamped = value == value ? eng::Mathf::Clamp(value, min, max) : min;
    const bool changed = !(clamped == value);
    value = clamped;
    return changed;
}

}  // namespace Kelvane
