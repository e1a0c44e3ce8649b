#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

namespace test {

/// A world of 0.02 s frames with the built-in axes and buttons and a scripted input source.
class InputFixture : public testing::Test {
protected:
    InputFixture()
        : input_(world_.world().Service<eng::InputSystem>()),
          script_(world_.world().Service<eng::ScriptedInput>()) {
        input_.SetConfig(eng::InputConfig::Defaults());
    }

    void Step(int frames = 1) { world_.Step(frames); }
    std::int64_t frame() { return world_.world().clock().frameCount(); }

    TestWorld world_{0.02f};
    eng::InputSystem& input_;
    eng::ScriptedInput& script_;
};

}  // namespace test
