#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"

namespace test {

/// A world stepped deterministically: every frame lasts `frameTime` in real and game time.
class TestWorld {
public:
    explicit TestWorld(float frameTime = 0.02f) : frameTime_(frameTime) {
        eng::Time::SetCaptureDeltaTime(frameTime);
        world_.AddSystem(eng::FramePhase::Input, [this] { RunScript(); });
    }

    eng::World& world() { return world_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Step(frameTime_);
    }
    /// Steps until `done` holds or `maxFrames` have run; returns whether it holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    /// Runs `action` at the input phase of frame `frame` (frames count from 1): scripted input.
    void At(std::int64_t frame, std::function<void()> action) { script_.emplace(frame, std::move(action)); }

private:
    void RunScript() {
        const auto [first, last] = script_.equal_range(world_.clock().frameCount());
        for (auto it = first; it != last; ++it) it->second();
    }

    eng::World world_;
    std::multimap<std::int64_t, std::function<void()>> script_;
    float frameTime_;
};

}  // namespace test
