#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/math/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/player/InputController.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace test {

/// A shipped scene at 60 frames a second, played through the desktop input with scripted keys,
/// mouse buttons and axes, as a person at the keyboard would.
class KeyboardPlay : public testing::Test {
protected:
    explicit KeyboardPlay(int seed = 1)
        : previousRoot_(eng::Content::Root()), script_(tw.world().Service<eng::ScriptedInput>()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        eng::Random::InitState(seed);  // the camera's kick per shot is drawn at random
    }
    ~KeyboardPlay() override {
        Kelvane::InputController::SetVerticalMovement(0);
        Kelvane::InputController::SetHorizontalMovement(0);
        Kelvane::InputController::SetHorizontalRotation(0);
        Kelvane::InputController::SetVerticalRotation(0);
        Kelvane::InputController::SetIsBrakePressed(false);
        eng::Content::SetRoot(previousRoot_);
    }

    /// Plays `events` at the start of the next frame.
    void Next(std::initializer_list<eng::InputEvent> events) {
        for (const eng::InputEvent& e : events) script_.At(tw.world().clock().frameCount() + 1, e);
    }

    /// Holds the named input axis at `value` from the next frame on; nullopt lets it go.
    void Hold(const std::string& axis, std::optional<float> value) {
        script_.SetAxis(tw.world().clock().frameCount() + 1, axis, value);
    }

    /// Presses and releases `key` over the next two frames.
    void Tap(eng::KeyCode key) {
        Next({eng::InputEvent::KeyDown(key)});
        tw.Step();
        Next({eng::InputEvent::KeyUp(key)});
        tw.Step();
    }

    TempPrefs prefs;
    TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;
    eng::ScriptedInput& script_;
};

}  // namespace test
