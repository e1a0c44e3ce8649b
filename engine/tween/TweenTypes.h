#pragma once

#include <cstdint>
#include <functional>

namespace eng {

/// How a looping tween starts each loop after the first.
enum class LoopType : std::uint8_t {
    Restart,      // from the start again
    Yoyo,         // back and forth: every other loop runs backwards (eased in reverse)
    Incremental,  // from where the previous loop ended, by the same change (value tweens only)
};

/// Which clock advances a tween.
enum class TweenUpdateType : std::uint8_t {
    Scaled,    // game time: frozen while the time scale is 0
    Unscaled,  // real time, unaffected by the time scale
};

/// How a tween to Euler angles picks its way.
enum class RotateMode : std::uint8_t {
    Fast,           // each angle turns the short way (at most 180 degrees)
    FastBeyond360,  // each angle runs straight from its start value to the given end value
};

/// Which of the library's own messages reach the log.
enum class TweenLogLevel : std::uint8_t {
    ErrorsOnly,
    All,  // errors and warnings
};

/// A tween or sequence callback. Runs on the main thread inside the tween update (or inside the call
/// that completed or killed the tween).
using TweenCallback = std::function<void()>;

}  // namespace eng
