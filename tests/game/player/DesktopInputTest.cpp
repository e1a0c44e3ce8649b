#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/object/GameObject.h"
#include "engine/core/world/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/play/GameManager.h"
#include "game/player/DesktopInput.h"
#include "game/player/InputController.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using Kelvane::DesktopInput;
using Kelvane::InputController;
using Zorvik::Events;

/// Requests the desktop input raises, recorded while a test runs.
struct Requests {
    test::EventRecorder<> jump{Events::JumpRequested};
    test::EventRecorder<> crouch{Events::CrouchRequested};
    test::EventRecorder<> fire{Events::FireRequested};
    test::EventRecorder<> reload{Events::ReloadRequested};
    test::EventRecorder<> aim{Events::AimActivateRequested};
    test::EventRecorder<> pause{Events::GamePauseRequested};
    test::EventRecorder<> useVehicle{Events::UseVehicleRequested};
    test::EventRecorder<> grenadeStart{Events::GrenadeStartThrowRequest};
    test::EventRecorder<> grenadeFinish{Events::GrenadeFinishThrowRequest};
    test::EventRecorder<> chooseStart{Events::WeaponChooseStartRequest};
    test::EventRecorder<> chooseFinish{Events::WeaponChooseFinishRequest};
    test::EventRecorder<int> swap{Events::SwapWeaponRequested};
    test::EventRecorder<int> drop{Events::DropWeaponRequested};
};

void ResetStore() {
    InputController::SetVerticalMovement(0);
    InputController::SetHorizontalMovement(0);
    InputController::SetVerticalRotation(0);
    InputController::SetHorizontalRotation(0);
    InputController::SetIsRun(false);
    InputController::SetIsBrakePressed(false);
}

/// Frames of 20 ms with the built-in axes, scripted devices and the desktop input in the scene.
class DesktopInputTest : public testing::Test {
protected:
    DesktopInputTest() : script(tw.world().Service<eng::ScriptedInput>()) {
        Kelvane::RegisterGameTypes();
        tw.world().Service<eng::InputSystem>().SetConfig(eng::InputConfig::Defaults());
        ResetStore();
        desktop = &eng::GameObject::Create("Input").AddComponent<DesktopInput>();
    }
    ~DesktopInputTest() override {
        ResetStore();
        eng::Time::SetTimeScale(1);
    }

    /// Plays `events` in the next frame and steps it.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        const std::int64_t next = tw.world().clock().frameCount() + 1;
        for (const InputEvent& e : events) script.At(next, e);
        tw.Step();
    }
    void Tap(KeyCode key) {
        Frame({InputEvent::KeyDown(key)});
        Frame({InputEvent::KeyUp(key)});
    }

    test::TestWorld tw{0.02f};
    eng::ScriptedInput& script;
    DesktopInput* desktop = nullptr;
    Requests requests;
};

TEST_F(DesktopInputTest, EachKeyRaisesItsRequestOncePerPress) {
    Tap(KeyCode::C);
    Tap(KeyCode::R);
    Tap(KeyCode::F);
    Tap(KeyCode::Escape);
    Frame({InputEvent::MouseButtonDown(1, {})});
    Frame({InputEvent::MouseButtonUp(1, {})});
    EXPECT_EQ(requests.crouch.count(), 1u);
    EXPECT_EQ(requests.reload.count(), 1u);
    EXPECT_EQ(requests.useVehicle.count(), 1u);
    EXPECT_EQ(requests.pause.count(), 1u);
    EXPECT_EQ(requests.aim.count(), 1u);
    EXPECT_EQ(requests.jump.count(), 0u);
    EXPECT_EQ(requests.fire.count(), 0u);

    Frame({InputEvent::KeyDown(KeyCode::G)});
    Frame();
    EXPECT_EQ(requests.grenadeStart.count(), 1u);
    EXPECT_EQ(requests.grenadeFinish.count(), 0u);
    Frame({InputEvent::KeyUp(KeyCode::G)});
    EXPECT_EQ(requests.grenadeFinish.count(), 1u);
}

TEST_F(DesktopInputTest, DigitKeysSelectTheSlotBeforeThem) {
    for (KeyCode key : {KeyCode::Alpha3, KeyCode::Alpha1, KeyCode::Alpha9, KeyCode::Alpha0}) Tap(key);
    ASSERT_EQ(requests.swap.count(), 4u);
    EXPECT_EQ(std::get<0>(requests.swap.raises[0]), 2);
    EXPECT_EQ(std::get<0>(requests.swap.raises[1]), 0);
    EXPECT_EQ(std::get<0>(requests.swap.raises[2]), 8);
    EXPECT_EQ(std::get<0>(requests.swap.raises[3]), -1);
}

TEST_F(DesktopInputTest, FireRepeatsEveryFrameTheButtonIsHeld) {
    Frame({InputEvent::MouseButtonDown(0, {})});
    Frame();
    Frame();
    Frame({InputEvent::MouseButtonUp(0, {})});
    Frame();
    EXPECT_EQ(requests.fire.count(), 3u);
}

TEST_F(DesktopInputTest, SpaceJumpsOnceAndBrakesWhileHeld) {
    Frame({InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyDown(KeyCode::LeftShift)});
    EXPECT_TRUE(InputController::IsBrakePressed());
    EXPECT_TRUE(InputController::IsRun());
    Frame();
    EXPECT_TRUE(InputController::IsBrakePressed());
    EXPECT_EQ(requests.jump.count(), 1u);
    Frame({InputEvent::KeyUp(KeyCode::Space), InputEvent::KeyUp(KeyCode::LeftShift)});
    EXPECT_FALSE(InputController::IsBrakePressed());
    EXPECT_FALSE(InputController::IsRun());
}

TEST_F(DesktopInputTest, MovementAndLookComeFromTheAxes) {
    EXPECT_TRUE(eng::Input::cursorLocked());
    Frame({InputEvent::KeyDown(KeyCode::W), InputEvent::MouseMoveBy({20, -10})});
    EXPECT_GT(InputController::VerticalMovement(), 0);
    EXPECT_EQ(InputController::HorizontalMovement(), 0);
    // 0.1 of the pixels, times the sensitivity of 4.
    EXPECT_NEAR(InputController::HorizontalRotation(), 8, 1e-4f);
    EXPECT_NEAR(InputController::VerticalRotation(), -4, 1e-4f);
    Frame();
    EXPECT_EQ(InputController::HorizontalRotation(), 0);
}

TEST_F(DesktopInputTest, WhileChoosingAWeaponThePointerIsFreeAndActionsWait) {
    desktop->isCursorLocked = false;  // the overlay locks and frees the pointer all the same
    Frame({InputEvent::KeyDown(KeyCode::P), InputEvent::MouseMoveBy({30, 30})});
    EXPECT_EQ(requests.chooseStart.count(), 1u);
    EXPECT_FALSE(eng::Input::cursorLocked());
    EXPECT_EQ(InputController::HorizontalRotation(), 0);
    Frame({InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyDown(KeyCode::D),
           InputEvent::MouseButtonDown(0, {}), InputEvent::MouseButtonDown(1, {}),
           InputEvent::MouseMoveBy({30, 30})});
    EXPECT_EQ(InputController::HorizontalRotation(), 0);
    EXPECT_GT(InputController::HorizontalMovement(), 0);  // movement is still read
    EXPECT_EQ(requests.jump.count(), 0u);
    EXPECT_EQ(requests.fire.count(), 0u);
    EXPECT_EQ(requests.aim.count(), 0u);
    Frame({InputEvent::KeyUp(KeyCode::P)});
    EXPECT_EQ(requests.chooseFinish.count(), 1u);
    EXPECT_TRUE(eng::Input::cursorLocked());
    EXPECT_EQ(requests.fire.count(), 1u);  // the held button fires again at once
}

TEST_F(DesktopInputTest, WhilePausedTheViewHoldsStillAndMovementKeepsItsValue) {
    eng::GameObject::Create("GameManager").AddComponent<Kelvane::GameManager>();
    Frame({InputEvent::KeyDown(KeyCode::W), InputEvent::MouseMoveBy({20, 0})});
    const float forward = InputController::VerticalMovement();
    ASSERT_GT(forward, 0);
    Events::GamePauseRequested.Call();
    EXPECT_FALSE(eng::Input::cursorLocked());
    Frame({InputEvent::MouseMoveBy({50, 50}), InputEvent::KeyUp(KeyCode::W)});
    EXPECT_EQ(InputController::HorizontalRotation(), 0);
    EXPECT_EQ(InputController::VerticalRotation(), 0);
    EXPECT_EQ(InputController::VerticalMovement(), forward);
    Tap(KeyCode::C);
    EXPECT_EQ(requests.crouch.count(), 0u);
    Events::GameResumeRequested.Call();
    EXPECT_TRUE(eng::Input::cursorLocked());
}

TEST_F(DesktopInputTest, TheGamepadRaisesTheSameRequests) {
    Frame({InputEvent::GamepadAdded(7)});
    Frame({InputEvent::GamepadButtonDown(7, eng::GamepadButton::South),
           InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::RightTrigger, 1),
           InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftTrigger, 0.9f)});
    EXPECT_EQ(requests.jump.count(), 1u);
    EXPECT_TRUE(InputController::IsBrakePressed());
    Frame({InputEvent::GamepadButtonUp(7, eng::GamepadButton::South)});
    EXPECT_FALSE(InputController::IsBrakePressed());
    EXPECT_EQ(requests.fire.count(), 2u);
    EXPECT_EQ(requests.aim.count(), 1u);  // the trigger held in aims once
    Frame({InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftTrigger, 0),
           InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::RightTrigger, 0)});
    Frame({InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftTrigger, 1)});
    EXPECT_EQ(requests.aim.count(), 2u);
    EXPECT_EQ(requests.fire.count(), 2u);
    Frame({InputEvent::GamepadButtonDown(7, eng::GamepadButton::LeftShoulder),
           InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftX, 1)});
    EXPECT_EQ(requests.chooseStart.count(), 1u);
    EXPECT_GT(InputController::HorizontalMovement(), 0.9f);
}

TEST_F(DesktopInputTest, DroppingNeedsAPlayer) {
    Tap(KeyCode::K);
    EXPECT_EQ(requests.drop.count(), 0u);
}

/// The shipped player with its rifle in its first slot, and the desktop input.
class DesktopDropTest : public test::PlayerScene {
protected:
    Requests requests;
};

TEST_F(DesktopDropTest, TheDropKeyNamesTheSlotInHand) {
    tw.world().Service<eng::InputSystem>().SetConfig(eng::InputConfig::Defaults());
    ArmedPlayer();
    eng::GameObject::Create("Input").AddComponent<DesktopInput>();
    auto& script = tw.world().Service<eng::ScriptedInput>();
    script.At(tw.world().clock().frameCount() + 1, InputEvent::KeyDown(KeyCode::K));
    tw.Step();
    ASSERT_EQ(requests.drop.count(), 1u);
    EXPECT_EQ(std::get<0>(requests.drop.raises[0]), 0);
}

}  // namespace
