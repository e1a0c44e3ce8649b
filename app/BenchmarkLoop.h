#pragma once

#include <cstdint>
#include <functional>

#include "TimeSamples.h"

namespace eng {
class World;
}

/// The loop the headless scenarios share: fixed steps of 1/60 s, one per frame.
class BenchmarkLoop {
public:
    static constexpr std::int64_t kDefaultFrames = 1200;
    static constexpr float kStep = 1.0f / 60.0f;

    /// Makes every frame of `world` last kStep and hold one fixed step.
    static void UseFixedStep(eng::World& world);
    /// Steps `world` `frames` times and returns each frame's time; `afterFrame` (if any) runs
    /// after each, untimed.
    static TimeSamples Run(eng::World& world, std::int64_t frames,
                           const std::function<void()>& afterFrame = {});
};
