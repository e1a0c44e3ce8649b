/*
 * Checks how axis values follow keys, gamepad sticks, mouse movement and scripted values from
 * frame to frame. Each test queues events on the fixture's scripted source under a frame number
 * counted from 1, steps the world and reads the axis, so an event must be queued before the step
 * that reaches its frame. GetAxis gives the smoothed value of the keys and GetAxisRaw their state
 * at once.
 */
#include <vector>

#include "engine/input/InputFixture.h"

namespace {

using eng::GamepadAxis;
using eng::Input;
using eng::InputEvent;
using eng::KeyCode;

// The built-in movement axes move 3 units/s both ways; at 0.02 s a frame that is 0.06 a frame.
constexpr float kStep = 0.06f;

class AxisSmoothing : public test::InputFixture {
protected:
    /// "Horizontal" after each of the next `frames` frames.
    std::vector<float> Horizontal(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(Input::GetAxis("Horizontal"));
        }
        return seen;
    }
};

// The size check returns from the helper before the loop could index past the end of the shorter
// list.
void ExpectNear(const std::vector<float>& got, const std::vector<float>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4f) << "frame " << i + 1;
}

TEST_F(AxisSmoothing, KeysRiseAtSensitivityClampAtOneAndFallAtGravity) {
    // D is held for frames 1 to 20. At 0.06 a frame the axis would pass 1 on frame 17 (1.02), so
    // it is clamped there, and it falls by the same 0.06 from frame 21 until it stops at 0 on
    // frame 37.
    script_.At(1, InputEvent::KeyDown(KeyCode::D));
    script_.At(21, InputEvent::KeyUp(KeyCode::D));
    const std::vector<float> seen = Horizontal(40);
    EXPECT_NEAR(seen[0], kStep, 1e-5f);
    EXPECT_NEAR(seen[9], 10 * kStep, 1e-4f);
    EXPECT_EQ(seen[19], 1.0f);
    EXPECT_NEAR(seen[20], 1.0f - kStep, 1e-4f);
    EXPECT_EQ(seen[39], 0.0f);
    for (float v : seen) EXPECT_LE(v, 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(AxisSmoothing, RawReadsTheKeysAtOnce) {
    script_.At(1, InputEvent::KeyDown(KeyCode::LeftArrow));
    script_.At(2, InputEvent::KeyDown(KeyCode::RightArrow));
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Step();
    // Both directions cancel, and the value falls back towards 0.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // Frame 1 took the axis to -0.06, so one frame of falling back lands on 0.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-6f);
}

TEST_F(AxisSmoothing, SnapJumpsThroughZeroOnReversal) {
    script_.At(1, InputEvent::KeyDown(KeyCode::D));
    script_.At(6, InputEvent::KeyUp(KeyCode::D));
    script_.At(6, InputEvent::KeyDown(KeyCode::A));
    // Five frames reach 0.3. Snap drops that to 0 before the step of frame 6, which gives -0.06;
    // without it the axis would read 0.24.
    ExpectNear(Horizontal(7), {kStep, 2 * kStep, 3 * kStep, 4 * kStep, 5 * kStep, -kStep, -2 * kStep});
}

TEST_F(AxisSmoothing, WithoutSnapReversalRunsBackThroughZero) {
    eng::InputConfig config = eng::InputConfig::Defaults();
    // Relies on "Horizontal" being the first of the default axes and on its having keys.
    config.axes[0].keys->snap = false;
    config.axes[0].keys->sensitivity = 10.0f;
    config.axes[0].keys->gravity = 0.0f;
    input_.SetConfig(config);
    script_.At(1, InputEvent::KeyDown(KeyCode::D));
    script_.At(3, InputEvent::KeyUp(KeyCode::D));
    script_.At(5, InputEvent::KeyDown(KeyCode::A));
    // 0.2 a frame up, held without gravity, then back through zero at the same rate.
    ExpectNear(Horizontal(7), {0.2f, 0.4f, 0.4f, 0.4f, 0.2f, 0.0f, -0.2f});
}

TEST_F(AxisSmoothing, ATapBetweenFramesMovesTheAxisForOneFrame) {
    // The key is already up when the frame is read, yet the press still counts for one step.
    script_.At(1, InputEvent::KeyDown(KeyCode::D));
    script_.At(1, InputEvent::KeyUp(KeyCode::D));
    ExpectNear(Horizontal(2), {kStep, 0.0f});
}

struct StickCase {
    float stick;
    float expected;
};

// The stick value is rescaled as (0.595 - 0.19) / 0.81 = 0.5, with the sign kept. Smoothed and raw
// readings agree from the first frame.
TEST_F(AxisSmoothing, GamepadStickHasADeadZoneAndIsNotSmoothed) {
    // The built-in dead zone is 0.19; beyond it the stick is rescaled to start from 0 at its edge.
    const StickCase cases[] = {{0.0f, 0.0f},   {0.1f, 0.0f},     {-0.19f, 0.0f},
                               {0.595f, 0.5f}, {-0.595f, -0.5f}, {1.0f, 1.0f}};
    std::int64_t at = 1;
    for (const StickCase& c : cases) {
        script_.At(at, InputEvent::GamepadAxisMoved(7, GamepadAxis::LeftY, c.stick));
        Step();
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.expected, 1e-5f) << c.stick;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.expected, 1e-5f) << c.stick;
        ++at;
    }
    EXPECT_EQ(Input::gamepadCount(), 1);
    // The pad reports under device id 7 but is read at index 0, and this reading does not go
    // through an axis.
    EXPECT_EQ(Input::GetGamepadAxis(0, GamepadAxis::LeftY), 1.0f);
}

TEST_F(AxisSmoothing, TheStrongestSourceWins) {
    // A stick half way beats keys that have only just started to move the axis.
    script_.At(1, InputEvent::KeyDown(KeyCode::W));
    script_.At(1, InputEvent::GamepadAxisMoved(0, GamepadAxis::LeftY, -0.595f));
    Step();
    // After one frame the keys stand at 0.06, so the stick's -0.5 is larger in size. Raw keys give
    // a full 1 at once and beat the stick.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(AxisSmoothing, MouseAxesScaleMovementAndAreNotClamped) {
    script_.At(1, InputEvent::MouseMoveBy({30, -4}));
    Step();
    // Mouse movement is scaled by 0.1, so 30 gives 3, well past the limit of 1 that holds for
    // keys.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.4f, 1e-5f);
    Step();
    // Nothing moved in this frame, and the axis drops to 0 at once instead of falling gradually.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    script_.At(3, InputEvent::GamepadAxisMoved(0, GamepadAxis::RightX, 1.0f));
    Step();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-5f);
}

TEST_F(AxisSmoothing, ScriptedAxisValuesAreClampedAndHeldUntilCleared) {
    script_.SetAxis(1, "Vertical", 2.5f);
    script_.SetAxis(2, "Horizontal", -0.25f);
    script_.SetAxis(3, "Vertical", std::nullopt);
    Step();
    // 2.5 is clamped to 1. It holds through frame 2, where no new value is set, and the empty
    // value at frame 3 hands the axis back to its real sources, which are at rest.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.25f);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);
}

TEST_F(AxisSmoothing, AxesMoveInRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0, a step measured in game time would leave the axis at 0.
    world_.world().clock().timeScale = 0.0f;
    script_.At(1, InputEvent::KeyDown(KeyCode::D));
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), kStep, 1e-5f);
}

}  // namespace
