#include "engine/core/world/Clock.h"

#include <algorithm>

namespace eng {

void Clock::BeginFrame(double realSeconds) {
    // A capture step is a promise about every frame's length, so the clamp for hitches spares it.
    const double real = captureDeltaTime > 0
                            ? captureDeltaTime
                            : std::min(std::max(0.0, realSeconds), static_cast<double>(maximumDeltaTime));
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = static_cast<float>(real * timeScale);
    time_ += deltaTime_;
    unscaledTime_ += real;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

bool Clock::BeginFixedStep() {
    // A small tolerance keeps 0.02 s frames from skipping steps through rounding.
    if (fixedDeltaTime <= 0 || accumulator_ + 1e-7 < fixedDeltaTime)
        return false;
    accumulator_ -= fixedDeltaTime;
    fixedTime_ += fixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

}  // namespace eng
