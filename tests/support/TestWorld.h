#pragma once

#include <functional>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace test {

/// A world stepped deterministically: every frame lasts `frameTime` in real and game time.
class TestWorld {
public:
    explicit TestWorld(float frameTime = 0.02f) : frameTime_(frameTime) { eng::Time::SetCaptureDeltaTime(frameTime); }

    eng::World& world() { return world_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Step(frameTime_);
    }
    /// Steps until `done` holds or `maxFrames` have run; returns whether it holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

private:
    eng::World world_;
    float frameTime_;
};

}  // namespace test
