#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/PracticeTarget.h"
#include "game/vehicles/Vehicle.h"
#include "support/EventRecorder.h"
#include "support/KeyboardPlay.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using Kelvane::PlayerBehaviour;
using Kelvane::PlayerWeapon;
using Zorvik::Events;

using ProvingGround = test::KeyboardPlay;

// Walk forward onto the machine gun lying ahead, take it, empty its magazine into the target wall
// with the left button held, and reload.
TEST_F(ProvingGround, WalkToAGunTakeItEmptyItIntoATargetAndReload) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ProvingGround"));
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    auto* target = eng::GameObject::Find("Board")->GetComponent<Kelvane::PracticeTarget>();
    ASSERT_EQ(target->transform().parent()->gameObject().name(), "Target Wall");
    test::EventRecorder<PlayerWeapon*> picked{Events::PlayerPickedUpWeapon};
    test::EventRecorder<> shots{Events::PlayerFire};
    test::EventRecorder<> reloads{Events::PlayerReloaded};
    tw.Step(60);
    const float start = player->transform().position().z;

    Next({InputEvent::KeyDown(KeyCode::W)});
    ASSERT_TRUE(tw.StepUntil([&] { return picked.count() > 0; }, 240)) << "walked onto the gun";
    Next({InputEvent::KeyUp(KeyCode::W)});
    auto* gun = std::get<0>(picked.raises[0]);
    EXPECT_EQ(gun->tag(), "MachineGun");
    EXPECT_EQ(player->weaponSettings.AllWeapons[1], gun);
    ASSERT_TRUE(tw.StepUntil(
        [&] { return player->CurrentWeaponBehaviour() == gun && !player->IsSwapingWeapon(); }, 120));
    const float stoppedAt = player->transform().position().z;
    EXPECT_GT(stoppedAt - start, 3.0f);
    EXPECT_LT(stoppedAt, -5.0f) << "stopped near the gun at z = -7";
    EXPECT_NEAR(player->transform().position().x, 0, 0.05f);

    const int magazine = gun->MagCapacity;
    const int reserve = gun->BulletsAmount;
    Next({InputEvent::MouseButtonDown(0, {})});
    ASSERT_TRUE(tw.StepUntil([&] { return gun->BulletsInMag == 0; }, 600));
    tw.Step(30);  // the last bullets reach the target; a held trigger fires no more
    Next({InputEvent::MouseButtonUp(0, {})});
    tw.Step();
    EXPECT_EQ(shots.count(), static_cast<std::size_t>(magazine));
    EXPECT_EQ(target->hits(), magazine) << "every shot hit the target wall";
    EXPECT_FLOAT_EQ(target->damageTaken(), 18.0f * static_cast<float>(magazine));

    Next({InputEvent::KeyDown(KeyCode::R)});
    tw.Step();
    Next({InputEvent::KeyUp(KeyCode::R)});
    EXPECT_TRUE(player->IsReloading());
    ASSERT_TRUE(tw.StepUntil([&] { return reloads.count() > 0; }, 180));
    EXPECT_EQ(gun->BulletsInMag, magazine);
    EXPECT_EQ(gun->BulletsAmount, reserve - magazine);
    EXPECT_FALSE(player->IsReloading());
    EXPECT_NEAR(player->transform().position().z, stoppedAt, 0.01f) << "stood still while firing";
}

// Turn towards the pickup, look down a little, walk up to it until it is offered, get in with F,
// drive it forward with W, brake with Space, get out with F: the car stays on its parking brake.
TEST_F(ProvingGround, WalkUpToThePickupDriveItAndGetOut) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ProvingGround"));
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    auto* pickup = eng::GameObject::Find("Pickup")->GetComponent<Kelvane::Vehicle>();
    const eng::Transform& pivot = eng::GameObject::Find("Pivot")->transform();
    test::EventRecorder<> offered{Events::PlayerDetectVehicle};
    test::EventRecorder<> gotIn{Events::PlayerGetInVehicle};
    test::EventRecorder<> gotOut{Events::PlayerGetOutVehicle};
    tw.Step(60);

    const eng::Vector3 toCar = pickup->transform().position() - player->transform().position();
    const float bearing = eng::Mathf::Atan2(toCar.x, toCar.z) * eng::Mathf::Rad2Deg;
    Hold("Mouse X", 0.2f);
    ASSERT_TRUE(tw.StepUntil([&] { return player->transform().eulerAngles().y >= bearing; }, 600));
    Hold("Mouse X", std::nullopt);
    Hold("Mouse Y", -0.2f);
    ASSERT_TRUE(tw.StepUntil(
        [&] { return pivot.localEulerAngles().x >= 12 && pivot.localEulerAngles().x < 90; }, 600));
    Hold("Mouse Y", std::nullopt);
    Next({InputEvent::KeyDown(KeyCode::W)});
    ASSERT_TRUE(tw.StepUntil([&] { return offered.count() > 0; }, 600)) << "walked up to the pickup";
    Next({InputEvent::KeyUp(KeyCode::W)});
    tw.Step();

    Tap(KeyCode::F);
    ASSERT_EQ(gotIn.count(), 1u);
    ASSERT_TRUE(player->IsDrivingVehicle());
    EXPECT_EQ(player->DrivingVehicle(), pickup);
    const eng::Vector3 parkedAt = pickup->transform().position();
    Next({InputEvent::KeyDown(KeyCode::W)});
    ASSERT_TRUE(tw.StepUntil(
        [&] { return eng::Vector3::Distance(pickup->transform().position(), parkedAt) > 4; }, 300))
        << "drove off";
    EXPECT_GT(eng::Vector3::Dot(pickup->transform().position() - parkedAt, pickup->transform().forward()),
              3.5f);
    EXPECT_LT(eng::Vector3::Distance(player->transform().position(), pickup->playerSit->position()), 0.05f);
    Next({InputEvent::KeyUp(KeyCode::W), InputEvent::KeyDown(KeyCode::Space)});
    tw.Step(90);
    Next({InputEvent::KeyUp(KeyCode::Space)});
    tw.Step();

    Tap(KeyCode::F);
    ASSERT_EQ(gotOut.count(), 1u);
    EXPECT_FALSE(player->IsDrivingVehicle());
    EXPECT_FALSE(pickup->IsPlayerIn());
    tw.Step(120);
    EXPECT_LT(pickup->GetComponent<eng::Rigidbody>()->velocity().magnitude(), 0.1f) << "parked";
    EXPECT_LT(eng::Vector3::Distance(player->transform().position(), pickup->playerStand->position()), 1.0f)
        << "stands beside the car";
}

}  // namespace
