#pragma once

#include <cstdint>

namespace eng {

/// Easing curves of a tween's progress (the standard Penner set).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Evaluates easing curves.
class Easing {
public:
    /// Eased progress for linear progress `t` (clamped to [0, 1]). Every curve maps 0 to exactly 0 and
    /// 1 to exactly 1; Back and Elastic leave [0, 1] in between (Back overshoots by the classic
    /// 1.70158, Elastic has period 0.3 and amplitude 1).
    static float Evaluate(Ease ease, float t);
};

}  // namespace eng
