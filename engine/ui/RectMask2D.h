#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {

/// Clips what its object's descendants draw, and where pointers hit them, to its object's rectangle
/// (on screen, as an axis-aligned box; nested masks clip to their overlap).
class RectMask2D final : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
