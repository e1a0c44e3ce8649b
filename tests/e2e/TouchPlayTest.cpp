#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/play/GameManager.h"
#include "game/player/DesktopInput.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/vehicles/Vehicle.h"
#include "support/EventRecorder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::Vector2;
using Kelvane::PlayerBehaviour;
using Zorvik::Events;

/// The enemy yard on a touch screen at 60 frames a second, played with fingers on the play HUD's
/// touch controls only.
class TouchPlay : public testing::Test {
protected:
    TouchPlay() : previousRoot_(eng::Content::Root()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        eng::Random::InitState(1);
        input().SetTouchSupported(true);
    }
    ~TouchPlay() override {
        Kelvane::InputController::SetVerticalMovement(0);
        Kelvane::InputController::SetHorizontalMovement(0);
        Kelvane::InputController::SetIsRun(false);
        eng::Content::SetRoot(previousRoot_);
    }

    eng::InputSystem& input() { return tw.world().Service<eng::InputSystem>(); }
    /// The screen point at the middle of a HUD element.
    static Vector2 At(const std::string& path) {
        eng::Transform* element = eng::GameObject::Find("PlayHUD")->transform().Find(path);
        EXPECT_TRUE(element) << path;
        const eng::Vector3 p = element ? element->position() : eng::Vector3::zero;
        return {p.x, p.y};
    }
    static bool Shown(const std::string& path) {
        eng::Transform* element = eng::GameObject::Find("PlayHUD")->transform().Find(path);
        return element && element->gameObject().activeInHierarchy();
    }
    /// A finger event at the start of the next frame, then `frames` frames.
    void Finger(InputEvent event, int frames = 1) {
        input().Post(event);
        tw.Step(frames);
    }
    void Tap(std::int64_t finger, Vector2 at) {
        Finger(InputEvent::FingerDown(finger, at));
        Finger(InputEvent::FingerUp(finger, at), 15);  // the panels take 0.15 s to hide
    }

    /// Loads the yard as the application does and waits for the rifle in hand.
    PlayerBehaviour& Start() {
        EXPECT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
        Events::SceneLoaded.Call();  // as the application's manager does after every load
        PlayerBehaviour* player = PlayerBehaviour::GetInstance();
        EXPECT_TRUE(player);
        EXPECT_TRUE(tw.StepUntil(
            [&] { return player->CurrentWeaponBehaviour() && !player->IsSwapingWeapon(); }, 120));
        tw.Step(10);
        return *player;
    }
    /// Drags a finger on the look pad by `step` per frame until `done` holds; false if it never does.
    bool Look(Vector2 step, const std::function<bool()>& done) {
        const Vector2 from{900, 560};
        Vector2 at = from;
        Finger(InputEvent::FingerDown(9, at));
        for (int i = 0; i < 200 && !done(); ++i) {
            at = at + step;
            if ((at - from).magnitude() > 300) {  // lift and put the finger down again, as a thumb does
                Finger(InputEvent::FingerUp(9, at));
                at = from;
                Finger(InputEvent::FingerDown(9, at));
            }
            Finger(InputEvent::FingerMove(9, at));
        }
        Finger(InputEvent::FingerUp(9, at));
        return done();
    }

    test::TempPrefs prefs;
    test::TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;
};

// Walk north with the stick, turn with the look pad, fire the rifle with the fire button, pause with
// the pause button and resume from the pause panel, all with fingers.
TEST_F(TouchPlay, WalkLookFireAndPauseWithFingers) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
    Events::SceneLoaded.Call();  // as the application's manager does after every load
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    ASSERT_FALSE(eng::GameObject::Find("Input")->GetComponent<Kelvane::DesktopInput>()->enabled())
        << "the desktop input stands aside";
    EXPECT_FALSE(input().cursorLocked()) << "and leaves the pointer free";
    ASSERT_TRUE(
        tw.StepUntil([&] { return player->CurrentWeaponBehaviour() && !player->IsSwapingWeapon(); }, 120));
    tw.Step(10);
    ASSERT_TRUE(Shown("Touch Controls/On Foot Controls"));
    ASSERT_TRUE(Shown("Touch Controls/Weapon Controls"));

    // The stick pushed two thirds of the way up for a second.
    const eng::Vector3 start = player->transform().position();
    const Vector2 stick = At("Touch Controls/On Foot Controls/Joystick");
    Finger(InputEvent::FingerDown(1, stick));
    Finger(InputEvent::FingerMove(1, stick + Vector2{0, 80}), 60);
    const eng::Vector3 walked = player->transform().position() - start;
    EXPECT_GT(walked.z, 1.0f) << "walked north";
    EXPECT_LT(std::abs(walked.x), 0.3f);
    Finger(InputEvent::FingerUp(1, stick + Vector2{0, 80}), 20);
    const eng::Vector3 stopped = player->transform().position();
    tw.Step(20);
    EXPECT_LT((player->transform().position() - stopped).magnitude(), 0.05f) << "stands once let go";

    // A drag to the right on the look pad turns the player to the right.
    const float heading = player->transform().eulerAngles().y;
    const Vector2 pad{900, 560};
    Finger(InputEvent::FingerDown(2, pad));
    for (int i = 1; i <= 6; ++i) Finger(InputEvent::FingerMove(2, pad + Vector2{20.0f * i, 0}));
    Finger(InputEvent::FingerUp(2, pad + Vector2{120, 0}), 20);
    const float turned = player->transform().eulerAngles().y - heading;
    EXPECT_GT(turned, 10.0f);
    EXPECT_LT(turned, 90.0f);

    // Half a second on the fire button.
    Kelvane::PlayerWeapon& rifle = *player->CurrentWeaponBehaviour();
    const int loaded = rifle.BulletsInMag;
    test::EventRecorder<> shots{Events::PlayerFire};
    const Vector2 fire = At("Touch Controls/Weapon Controls/Fire");
    Finger(InputEvent::FingerDown(3, fire), 30);
    Finger(InputEvent::FingerUp(3, fire), 10);
    EXPECT_GE(shots.count(), 2u);
    EXPECT_EQ(rifle.BulletsInMag, loaded - static_cast<int>(shots.count()));
    const auto* counter = eng::GameObject::Find("PlayHUD")->transform().Find("Ammunition/Count");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->gameObject().GetComponent<eng::Text>()->text(),
              std::to_string(rifle.BulletsAmount) + "/" + std::to_string(rifle.BulletsInMag));

    // Pause from the corner button: the controls give way to the pause panel, whose resume button
    // brings them back.
    Tap(4, At("Touch Controls/Permanent Controls/Pause"));
    EXPECT_TRUE(Kelvane::GameManager::IsGamePaused());
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_FALSE(Shown("Touch Controls/Permanent Controls"));
    EXPECT_FALSE(Shown("Touch Controls/On Foot Controls"));
    EXPECT_FALSE(Shown("Touch Controls/Weapon Controls"));
    Tap(5, At("Pause/Box/Resume"));
    EXPECT_FALSE(Kelvane::GameManager::IsGamePaused());
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("Touch Controls/Permanent Controls"));
    EXPECT_TRUE(Shown("Touch Controls/On Foot Controls"));
    EXPECT_TRUE(Shown("Touch Controls/Weapon Controls"));
    const std::size_t fired = shots.count();
    tw.Step(10);
    EXPECT_EQ(shots.count(), fired);
}

// Turn towards the saloon with the look pad, look down a little, walk up to it with the stick until
// the enter button shows, get in with it, drive forward with the driving panel's button, brake and
// get out with the leave button (quickly: the soldiers shoot at the car).
TEST_F(TouchPlay, WalkUpToTheSaloonDriveItAndGetOutWithFingers) {
    PlayerBehaviour& player = Start();
    auto* saloon = eng::GameObject::Find("Saloon")->GetComponent<Kelvane::Vehicle>();
    ASSERT_TRUE(saloon);
    const eng::Transform& pivot = eng::GameObject::Find("Pivot")->transform();
    const eng::Vector3 toCar = saloon->transform().position() - player.transform().position();
    const float bearing = 360 + eng::Mathf::Atan2(toCar.x, toCar.z) * eng::Mathf::Rad2Deg;
    const auto heading = [&] { return player.transform().eulerAngles().y; };
    ASSERT_TRUE(Look({-12, 0}, [&] { return heading() > 180 && heading() <= bearing; })) << heading();
    ASSERT_TRUE(Look({0, -6}, [&] {
        const float pitch = pivot.localEulerAngles().x;
        return pitch >= 12 && pitch < 90;
    }));

    const Vector2 stick = At("Touch Controls/On Foot Controls/Joystick");
    Finger(InputEvent::FingerDown(1, stick));
    Finger(InputEvent::FingerMove(1, stick + Vector2{0, 60}));
    ASSERT_TRUE(tw.StepUntil([&] { return Shown("Touch Controls/Vehicle Detection/Get In"); }, 600))
        << "walked up to the saloon";
    Finger(InputEvent::FingerUp(1, stick + Vector2{0, 60}));

    Tap(2, At("Touch Controls/Vehicle Detection/Get In"));
    ASSERT_TRUE(player.IsDrivingVehicle());
    EXPECT_EQ(player.DrivingVehicle(), saloon);
    EXPECT_TRUE(Shown("Touch Controls/Driving Controls"));
    EXPECT_FALSE(Shown("Touch Controls/On Foot Controls"));
    EXPECT_FALSE(Shown("Touch Controls/Weapon Controls"));
    EXPECT_TRUE(Shown("Touch Controls/Vehicle Detection/Get Out"));

    const eng::Vector3 parkedAt = saloon->transform().position();
    const Vector2 forward = At("Touch Controls/Driving Controls/Forward");
    Finger(InputEvent::FingerDown(3, forward));
    ASSERT_TRUE(tw.StepUntil(
        [&] { return eng::Vector3::Distance(saloon->transform().position(), parkedAt) > 3; }, 300))
        << "drove off";
    EXPECT_GT(eng::Vector3::Dot(saloon->transform().position() - parkedAt, saloon->transform().forward()),
              2.5f);
    Finger(InputEvent::FingerUp(3, forward));
    const Vector2 brake = At("Touch Controls/Driving Controls/Brake");
    Finger(InputEvent::FingerDown(4, brake), 20);
    Finger(InputEvent::FingerUp(4, brake));

    Tap(5, At("Touch Controls/Vehicle Detection/Get Out"));
    EXPECT_FALSE(player.IsDrivingVehicle());
    EXPECT_FALSE(Shown("Touch Controls/Driving Controls"));
    EXPECT_TRUE(Shown("Touch Controls/On Foot Controls"));
    EXPECT_TRUE(Shown("Touch Controls/Weapon Controls"));
    EXPECT_FALSE(Shown("Touch Controls/Vehicle Detection/Get Out"));
    EXPECT_TRUE(player.IsAlive());
}

}  // namespace
