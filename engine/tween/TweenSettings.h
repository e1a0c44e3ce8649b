#pragma once

#include <cstddef>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace eng {

/// Library-wide set-up. The defaults apply to tweens made after they change.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    TweenUpdateType defaultUpdateType = TweenUpdateType::Scaled;
    TweenLogLevel logLevel = TweenLogLevel::All;
    /// Simultaneous tweens and sequences (counted together) that fit without reallocating.
    std::size_t capacity = 250;
};

}  // namespace eng
