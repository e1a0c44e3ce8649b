#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <optional>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/vehicles/Vehicle.h"
#include "support/EventRecorder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using eng::Vector3;
using Kelvane::EnemyBehaviour;
using Kelvane::PlayerBehaviour;
using Zorvik::Events;

/// Compass bearing in degrees (0 along +Z, 90 along +X) from `from` to `to`.
float Bearing(const Vector3& from, const Vector3& to) {
    return eng::Mathf::Atan2(to.x - from.x, to.z - from.z) * eng::Mathf::Rad2Deg;
}

/// The enemy yard at 60 frames a second, played through the desktop input: keys for walking,
/// using the car and braking, the mouse axes for looking and the stick's axes for driving.
class YardCars : public testing::Test {
protected:
    YardCars() : previousRoot_(eng::Content::Root()), script_(tw.world().Service<eng::ScriptedInput>()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        eng::Random::InitState(1);
    }
    ~YardCars() override {
        Kelvane::InputController::SetVerticalMovement(0);
        Kelvane::InputController::SetHorizontalMovement(0);
        Kelvane::InputController::SetIsBrakePressed(false);
        eng::Content::SetRoot(previousRoot_);
    }

    void Next(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) script_.At(tw.world().clock().frameCount() + 1, e);
    }
    /// Holds the named input axis at `value` from the next frame on; nullopt lets it go.
    void Hold(const std::string& axis, std::optional<float> value) {
        script_.SetAxis(tw.world().clock().frameCount() + 1, axis, value);
    }
    void Tap(KeyCode key) {
        Next({InputEvent::KeyDown(key)});
        tw.Step();
        Next({InputEvent::KeyUp(key)});
        tw.Step();
    }
    /// Turns the view towards `point` for the next frame (the mouse turns 4 degrees a unit).
    void Face(const PlayerBehaviour& player, const Vector3& point) {
        const float turn = eng::Mathf::DeltaAngle(player.transform().eulerAngles().y,
                                                  Bearing(player.transform().position(), point));
        Hold("Mouse X", eng::Mathf::Clamp(turn / 4, -1.0f, 1.0f));
    }
    /// Steers `car` towards `point` for the next frame.
    void Steer(const eng::Transform& car, const Vector3& point) {
        const float turn = eng::Mathf::DeltaAngle(car.eulerAngles().y, Bearing(car.position(), point));
        Hold("Horizontal", eng::Mathf::Clamp(turn / 15, -1.0f, 1.0f));
    }

    test::TempPrefs prefs;
    test::TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;
    eng::ScriptedInput& script_;
};

// Walk to the saloon looking at it until it is offered, get in with F, drive at the guard who
// comes out east of the yard's middle, steering at him every frame, until the car has killed
// him; brake, get out with F beside the car, which stays on its parking brake. The driver sits
// low in the cabin, so the soldiers' shots on the way hit the car.
TEST_F(YardCars, WalkToTheSaloonDriveItIntoAGuardAndGetOut) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    auto* saloon = eng::GameObject::Find("Saloon")->GetComponent<Kelvane::Vehicle>();
    const eng::Transform& car = saloon->transform();
    const eng::Rigidbody& body = *saloon->GetComponent<eng::Rigidbody>();
    auto* guard = eng::GameObject::Find("Guard East")->GetComponent<EnemyBehaviour>();
    const eng::Transform& pivot = eng::GameObject::Find("Pivot")->transform();
    test::EventRecorder<> offered{Events::PlayerDetectVehicle};
    test::EventRecorder<> uses{Events::UseVehicleRequested};
    test::EventRecorder<> gotIn{Events::PlayerGetInVehicle};
    test::EventRecorder<> gotOut{Events::PlayerGetOutVehicle};
    test::EventRecorder<EnemyBehaviour*> killed{Events::EnemyKilled};
    tw.Step(10);

    Hold("Mouse Y", -0.2f);
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            return pivot.localEulerAngles().x >= 12 && pivot.localEulerAngles().x < 90;
        },
        120));
    Hold("Mouse Y", std::nullopt);
    Next({InputEvent::KeyDown(KeyCode::W)});
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            return offered.count() > 0;
        },
        240))
        << "walked up to the saloon";
    Next({InputEvent::KeyUp(KeyCode::W)});
    Hold("Mouse X", std::nullopt);
    tw.Step();
    EXPECT_LE(Vector3::Distance(player->transform().position(), car.position()), 3.0f);

    Tap(KeyCode::F);
    ASSERT_EQ(uses.count(), 1u);
    ASSERT_EQ(gotIn.count(), 1u);
    ASSERT_TRUE(player->IsDrivingVehicle());
    EXPECT_EQ(player->DrivingVehicle(), saloon);
    const float healthInCar = player->GetCurrentHP();

    Hold("Vertical", 1);
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Steer(car, guard->transform().position());
            return killed.count() > 0;
        },
        420))
        << "ran the guard over";
    ASSERT_EQ(killed.count(), 1u);
    EXPECT_EQ(std::get<0>(killed.raises[0]), guard);
    EXPECT_FALSE(guard->IsAlive());
    EXPECT_LT(Vector3::Distance(car.position(), guard->transform().position()), 4.0f);
    EXPECT_GE(player->GetCurrentHP(), healthInCar - 20) << "the car's body took the soldiers' shots";

    Hold("Vertical", 0);
    Hold("Horizontal", 0);
    Next({InputEvent::KeyDown(KeyCode::Space)});
    ASSERT_TRUE(tw.StepUntil([&] { return body.velocity().magnitude() < 0.3f; }, 120));
    Next({InputEvent::KeyUp(KeyCode::Space)});
    tw.Step();
    Tap(KeyCode::F);
    Hold("Vertical", std::nullopt);
    Hold("Horizontal", std::nullopt);
    ASSERT_EQ(gotOut.count(), 1u);
    EXPECT_EQ(uses.count(), 2u);
    EXPECT_FALSE(player->IsDrivingVehicle());
    EXPECT_FALSE(saloon->IsPlayerIn());
    const Vector3 parkedAt = car.position();
    tw.Step(45);
    EXPECT_LT(Vector3::Distance(car.position(), parkedAt), 0.05f) << "the parking brake holds beside the corpse";
    EXPECT_LT(body.velocity().magnitude(), 0.1f);
    EXPECT_LT(Vector3::Distance(player->transform().position(), saloon->playerStand->position()), 1.0f)
        << "stands at the exit point";
}

}  // namespace
