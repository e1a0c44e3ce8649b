/*
 * Drives a world through equal steps and collects how long each one took.
 */
#include "BenchmarkLoop.h"

#include "engine/core/world/World.h"

void BenchmarkLoop::UseFixedStep(eng::World& world) {
    world.clock().captureDeltaTime = kStep;
    world.clock().fixedDeltaTime = kStep;
}

TimeSamples BenchmarkLoop::Run(eng::World& world, std::int64_t frames,
                               const std::function<void()>& afterFrame) {
    TimeSamples frameTimes;
    frameTimes.Reserve(static_cast<std::size_t>(frames));
    for (std::int64_t f = 0; f < frames; ++f) {
        const auto start = TimeSamples::Clock::now();
        world.Step(kStep);
        // The sample is closed before the callback runs, so the callback's own cost stays out of
        // the frame times.
        frameTimes.AddSince(start);
        if (afterFrame)
            afterFrame();
    }
    return frameTimes;
}
