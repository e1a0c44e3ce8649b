#include <gtest/gtest.h>

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/Touchpad.h"
#include "game/ui/hud/ControlSchemeSwitch.h"
#include "game/ui/hud/WeaponChoose.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using eng::InputEvent;
using eng::Vector2;
using Kelvane::InputController;
using Zorvik::Events;

/// The shipped play HUD over an armed player, worked with fingers through the interface's event
/// system, at 20 ms frames.
class TouchControls : public test::PlayerScene {
protected:
    eng::InputSystem& input() { return tw.world().Service<eng::InputSystem>(); }

    /// The HUD as a play scene starts it, for a touch screen or for the mouse.
    void Play(bool touch = true) {
        input().SetTouchSupported(touch);
        player = &ArmedPlayer();
        hud = &eng::Instantiate(Template("UI/PlayHUD"));
        Events::SceneLoaded.Call();
        tw.Step(10);
    }
    eng::GameObject* Find(const std::string& path) const {
        eng::Transform* found = hud->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        const eng::GameObject* object = Find("Touch Controls/" + path);
        EXPECT_TRUE(object) << path;
        return object && object->activeInHierarchy();
    }
    /// The screen point at the middle of a touch control.
    Vector2 At(const std::string& path) const {
        const eng::GameObject* object = Find("Touch Controls/" + path);
        EXPECT_TRUE(object) << path;
        const eng::Vector3 p = object ? object->transform().position() : eng::Vector3::zero;
        return {p.x, p.y};
    }
    /// A finger event, applied at the next frame, which then runs.
    void Finger(InputEvent event) {
        input().Post(event);
        tw.Step();
    }
    /// Raises a play event and lets the panels finish showing and hiding.
    template <class Event>
    void Raise(const Event& event) {
        event.Call();
        tw.Step(10);
    }

    Kelvane::PlayerBehaviour* player = nullptr;
    eng::GameObject* hud = nullptr;
};

TEST_F(TouchControls, TheControlSchemeKeepsOneSetOfControls) {
    for (const bool touch : {true, false}) {
        Play(touch);
        EXPECT_EQ(Find("Touch Controls") != nullptr, touch);
        EXPECT_EQ(Find("Weapon Choose Touch") != nullptr, touch);
        EXPECT_EQ(Find("Weapon Choose") != nullptr, !touch);
        // One row is left, so a weapon request reaches one panel.
        EXPECT_EQ(hud->GetComponentsInChildren<Kelvane::UI::WeaponChoose>(true).size(), 1u) << touch;
        tw.world().Destroy(&player->gameObject(), 0);
        tw.world().Destroy(hud, 0);
        tw.Step();
    }

    // Only objects below its own are removed; others are reported and kept.
    eng::LogCapture log;
    eng::GameObject& root = eng::GameObject::Create("Root", true);
    root.SetActive(false);
    eng::GameObject& outside = eng::GameObject::Create("Outside", true);
    auto& controls = root.AddComponent<Kelvane::UI::ControlSchemeSwitch>();
    controls.touchControls = controls.desktopControls = {&outside, &root};
    root.SetActive(true);
    EXPECT_TRUE(log.Contains("\"Outside\" is not below it"));
    EXPECT_TRUE(log.Contains("\"Root\" is not below it"));
    tw.Step();
    EXPECT_TRUE(eng::GameObject::Find("Outside"));
}

TEST_F(TouchControls, PanelsFollowThePlayState) {
    Play();
    ASSERT_TRUE(player->CurrentWeaponBehaviour());
    struct Case {
        const char* what;
        std::function<void()> act;
        bool permanent, onFoot, weapon, driving, detection, getIn, getOut;
    };
    const auto drive = [&](bool driving) {
        player->SetIsDrivingVehicle(driving);
        if (driving)
            Raise(Events::PlayerGetInVehicle);
        else
            Raise(Events::PlayerGetOutVehicle);
    };
    // The weapon is put away, taken again and dropped by the player itself, through its animation.
    const auto swapTo = [&](const auto& done) {
        test::EventRecorder<> raised{done};
        Events::SwapWeaponRequested.Call(0);
        ASSERT_TRUE(tw.StepUntil([&] { return raised.count() > 0; }, 150));
        ASSERT_TRUE(tw.StepUntil([&] { return !player->IsSwapingWeapon(); }, 150));
        tw.Step(10);
    };
    const Case steps[] = {
        {"the scene loaded", [] {}, true, true, true, false, true, false, false},
        {"weapon put away", [&] { swapTo(Events::PlayerHideWeapon); }, true, true, false, false, true, false,
         false},
        {"paused unarmed", [&] { Raise(Events::GamePaused); }, false, false, false, false, true, false,
         false},
        {"resumed unarmed", [&] { Raise(Events::GameResumed); }, true, true, false, false, true, false,
         false},
        {"weapon taken", [&] { swapTo(Events::PlayerShowWeapon); }, true, true, true, false, true, false,
         false},
        {"a car offered", [&] { Raise(Events::PlayerDetectVehicle); }, true, true, true, false, true, true,
         false},
        {"got in", [&] { drive(true); }, true, false, false, true, true, false, true},
        {"paused while driving", [&] { Raise(Events::GamePaused); }, false, false, false, false, true, false,
         true},
        {"resumed while driving", [&] { Raise(Events::GameResumed); }, true, false, false, true, true, false,
         true},
        {"got out", [&] { drive(false); }, true, true, true, false, true, false, false},
        {"weapon dropped",
         [&] {
             Events::DropWeaponRequested.Call(player->CurrentWeaponIndex());
             tw.Step(10);
         },
         true, true, false, false, true, false, false},
        {"game over", [&] { Raise(Events::GameFinished); }, false, false, false, false, false, false, false},
    };
    for (const Case& step : steps) {
        step.act();
        EXPECT_EQ(Shown("Permanent Controls"), step.permanent) << step.what;
        EXPECT_EQ(Shown("On Foot Controls"), step.onFoot) << step.what;
        EXPECT_EQ(Shown("Weapon Controls"), step.weapon) << step.what;
        EXPECT_EQ(Shown("Driving Controls"), step.driving) << step.what;
        EXPECT_EQ(Shown("Vehicle Detection"), step.detection) << step.what;
        if (step.detection) {
            EXPECT_EQ(Shown("Vehicle Detection/Get In"), step.getIn) << step.what;
            EXPECT_EQ(Shown("Vehicle Detection/Get Out"), step.getOut) << step.what;
        }
    }
    EXPECT_FALSE(player->weaponSettings.AllWeapons[0]) << "the rifle was dropped";
}

TEST_F(TouchControls, TheFirstPressedLookPadWinsAndADragIsHandedOutOnce) {
    Play();
    // The right pad comes first in the list, the left one second; no pad pressed writes 0.
    InputController::SetHorizontalRotation(5);
    tw.Step();
    EXPECT_EQ(InputController::HorizontalRotation(), 0);

    const float perPixel = Kelvane::Touchpad::kPixelScale * 30;  // the stored sensitivity's default
    Finger(InputEvent::FingerDown(1, {400, 400}));
    Finger(InputEvent::FingerMove(1, {500, 380}));
    EXPECT_NEAR(InputController::HorizontalRotation(), 100 * perPixel, 1e-4f);
    EXPECT_NEAR(InputController::VerticalRotation(), -20 * perPixel, 1e-4f);
    tw.Step();  // the finger rests
    EXPECT_EQ(InputController::HorizontalRotation(), 0);

    // A finger resting on the first pad takes over from the dragging one on the second.
    Finger(InputEvent::FingerDown(2, {1000, 500}));
    Finger(InputEvent::FingerMove(1, {560, 380}));
    EXPECT_EQ(InputController::HorizontalRotation(), 0);
    Finger(InputEvent::FingerUp(2, {1000, 500}));
    Finger(InputEvent::FingerMove(1, {600, 380}));  // still on the left pad, where it went down
    EXPECT_NEAR(InputController::HorizontalRotation(), 40 * perPixel, 1e-4f);
    Finger(InputEvent::FingerUp(1, {600, 380}));

    // A finger on the first pad lifted while the game is paused does not hold that pad afterwards.
    Finger(InputEvent::FingerDown(3, {1000, 500}));
    Raise(Events::GamePaused);
    Finger(InputEvent::FingerUp(3, {1000, 500}));
    Raise(Events::GameResumed);
    Finger(InputEvent::FingerDown(4, {300, 450}));
    Finger(InputEvent::FingerMove(4, {300, 500}));
    EXPECT_NEAR(InputController::VerticalRotation(), 50 * perPixel, 1e-4f);
}

TEST_F(TouchControls, HiddenPanelsLeaveTheInputStoreAsLastWritten) {
    Play();
    // The stick pushed up into the run band.
    const Vector2 stick = At("On Foot Controls/Joystick");
    Finger(InputEvent::FingerDown(1, stick));
    Finger(InputEvent::FingerMove(1, stick + Vector2{0, 200}));
    EXPECT_NEAR(InputController::VerticalMovement(), 1, 1e-4f);
    EXPECT_TRUE(InputController::IsRun());

    player->SetIsDrivingVehicle(true);
    Raise(Events::PlayerGetInVehicle);
    EXPECT_NEAR(InputController::VerticalMovement(), 1, 1e-4f);
    EXPECT_TRUE(InputController::IsRun());
    Finger(InputEvent::FingerUp(1, stick + Vector2{0, 200}));
    EXPECT_NEAR(InputController::VerticalMovement(), 1, 1e-4f) << "no one writes it until a driving button";

    // Forward, then backward with a second finger; letting go of forward stops the car although
    // backward is still held.
    Finger(InputEvent::FingerDown(2, At("Driving Controls/Forward")));
    EXPECT_EQ(InputController::VerticalMovement(), 1);
    Finger(InputEvent::FingerDown(3, At("Driving Controls/Backward")));
    EXPECT_EQ(InputController::VerticalMovement(), -1);
    Finger(InputEvent::FingerUp(2, At("Driving Controls/Forward")));
    EXPECT_EQ(InputController::VerticalMovement(), 0);
    Finger(InputEvent::FingerDown(4, At("Driving Controls/Left")));
    Finger(InputEvent::FingerDown(5, At("Driving Controls/Brake")));
    EXPECT_EQ(InputController::HorizontalMovement(), -1);
    EXPECT_TRUE(InputController::IsBrakePressed());
    Finger(InputEvent::FingerUp(5, At("Driving Controls/Brake")));
    EXPECT_FALSE(InputController::IsBrakePressed());

    // Out of the car the stick, at rest since its panel went away, writes again.
    player->SetIsDrivingVehicle(false);
    Raise(Events::PlayerGetOutVehicle);
    EXPECT_EQ(InputController::VerticalMovement(), 0);
    EXPECT_EQ(InputController::HorizontalMovement(), 0);
    EXPECT_FALSE(InputController::IsRun());
}

TEST_F(TouchControls, AHeldFireButtonRequestsOnceEveryFrameUntilReleased) {
    Play();
    test::EventRecorder<> fires{Events::FireRequested};
    const Vector2 fire = At("Weapon Controls/Fire");
    Finger(InputEvent::FingerDown(1, fire));
    tw.Step(4);
    EXPECT_EQ(fires.count(), 5u);
    Finger(InputEvent::FingerMove(1, fire + Vector2{30, 10}));  // a thumb rolling on the button
    EXPECT_EQ(fires.count(), 6u);
    Finger(InputEvent::FingerUp(1, fire + Vector2{30, 10}));
    tw.Step(5);
    EXPECT_EQ(fires.count(), 6u);

    // Held while the game pauses, lifted during the pause: nothing fires after resuming.
    Finger(InputEvent::FingerDown(2, fire));
    Raise(Events::GamePaused);
    const std::size_t beforePause = fires.count();
    Finger(InputEvent::FingerUp(2, fire));
    Raise(Events::GameResumed);
    ASSERT_TRUE(Shown("Weapon Controls"));
    tw.Step(5);
    EXPECT_EQ(fires.count(), beforePause);
}

TEST_F(TouchControls, TheWeaponButtonTogglesTheTouchRowWhoseSlotsSwapOnATap) {
    Play();
    test::EventRecorder<int> swaps{Events::SwapWeaponRequested};
    const auto tap = [&](int finger, Vector2 at) {
        Finger(InputEvent::FingerDown(finger, at));
        Finger(InputEvent::FingerUp(finger, at));
        tw.Step(10);
    };
    const auto rowShown = [&] { return Find("Weapon Choose Touch")->activeInHierarchy(); };
    ASSERT_FALSE(rowShown());
    tap(1, At("On Foot Controls/Weapons"));
    ASSERT_TRUE(rowShown());
    tap(2, At("On Foot Controls/Weapons"));
    EXPECT_FALSE(rowShown());
    EXPECT_EQ(swaps.count(), 0u);

    tap(3, At("On Foot Controls/Weapons"));
    const eng::Vector3 corner = Find("Weapon Choose Touch/Slot 1")->transform().position();  // top left
    tap(4, {corner.x + 50, corner.y - 50});
    ASSERT_EQ(swaps.count(), 1u);
    EXPECT_EQ(std::get<0>(swaps.raises[0]), 0);
    EXPECT_FALSE(rowShown());
}

}  // namespace
