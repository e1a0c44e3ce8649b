#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

namespace test {

/// A world of 0.1 s frames whose tweens ease linearly by default.
class TweenFixture : public testing::Test {
protected:
    TweenFixture() {
        eng::Time::SetCaptureDeltaTime(0.1f);
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Step(0.1);
    }

    /// A tween of `x` towards `end`.
    static eng::Tween FloatTo(float& x, float end, float duration) {
        return eng::Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, end, duration);
    }

    /// A callback that records `label`.
    eng::TweenCallback Note(std::string label) {
        return [this, label] { events_.push_back(label); };
    }

    eng::World world_;
    std::vector<std::string> events_;
};

}  // namespace test
