#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerGrenadeProjectile.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleHP.h"
#include "support/EventRecorder.h"
#include "support/KeyboardPlay.h"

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

/// The enemy yard played from the keyboard, with the stick's axes for driving.
class YardCars : public test::KeyboardPlay {
protected:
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
};

// Run to the saloon looking at it until it is offered, get in with F and drive at the guard
// standing in the open ahead, steering at him every frame, until the car has killed him; the
// driver sits low in the cabin, so the car's body takes the soldiers' shots. Brake (looking down),
// get out with F at the exit point, hold and let go of G: the grenade leaves along the view, whose
// arc shows while it is held, and lands by the car's front while the parking brake holds. Back in
// the car for cover, wait for the blast: the car explodes around its unhurt driver and the wreck
// stays. Out again, aiming at the wreck from beside it, it is not offered and F does not enter it.
TEST_F(YardCars, RunAGuardOverThenBlowTheCarUpWithAGrenade) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    auto* saloon = eng::GameObject::Find("Saloon")->GetComponent<Kelvane::Vehicle>();
    auto* wreck = saloon->GetComponent<Kelvane::VehicleHP>();
    const eng::Transform& car = saloon->transform();
    const eng::Rigidbody& body = *saloon->GetComponent<eng::Rigidbody>();
    auto* guard = eng::GameObject::Find("Guard Yard")->GetComponent<EnemyBehaviour>();
    const eng::Transform& pivot = eng::GameObject::Find("Pivot")->transform();
    const eng::LineRenderer& arc =
        *player->gameObject().GetComponentInChildren<Kelvane::PlayerGrenadeProjectile>()->lineRenderer;
    test::EventRecorder<> offered{Events::PlayerDetectVehicle};
    test::EventRecorder<> uses{Events::UseVehicleRequested};
    test::EventRecorder<> gotIn{Events::PlayerGetInVehicle};
    test::EventRecorder<> gotOut{Events::PlayerGetOutVehicle};
    test::EventRecorder<EnemyBehaviour*> killed{Events::EnemyKilled};
    test::EventRecorder<> thrown{Events::PlayerFinishGreandeThrow};
    tw.Step(10);

    Hold("Mouse Y", -0.2f);
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            return pivot.localEulerAngles().x >= 12 && pivot.localEulerAngles().x < 90;
        },
        120));
    Hold("Mouse Y", std::nullopt);
    Next({InputEvent::KeyDown(KeyCode::W), InputEvent::KeyDown(KeyCode::LeftShift)});
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            return offered.count() > 0;
        },
        240))
        << "ran up to the saloon";
    Next({InputEvent::KeyUp(KeyCode::W), InputEvent::KeyUp(KeyCode::LeftShift)});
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
        240))
        << "ran the guard over";
    ASSERT_EQ(killed.count(), 1u);
    EXPECT_EQ(std::get<0>(killed.raises[0]), guard);
    EXPECT_FALSE(guard->IsAlive());
    EXPECT_LT(Vector3::Distance(car.position(), guard->transform().position()), 4.0f);
    const eng::Transform& gun = guard->WeaponSettings.Weapon->transform();
    EXPECT_EQ(gun.parent(), nullptr) << "the guard dropped his gun";
    const float gunHeight = gun.position().y;

    Hold("Vertical", 0);
    Hold("Horizontal", 0);
    Hold("Mouse Y", -1.0f);
    Next({InputEvent::KeyDown(KeyCode::Space)});
    ASSERT_TRUE(tw.StepUntil([&] { return body.velocity().magnitude() < 0.3f; }, 120));
    tw.StepUntil([&] { return pivot.localEulerAngles().x >= 40 && pivot.localEulerAngles().x < 90; }, 30);
    Hold("Mouse Y", std::nullopt);
    Next({InputEvent::KeyUp(KeyCode::Space)});
    tw.Step();
    EXPECT_EQ(player->GetCurrentHP(), healthInCar) << "the car's body took the soldiers' shots";
    Tap(KeyCode::F);
    Hold("Vertical", std::nullopt);
    Hold("Horizontal", std::nullopt);
    ASSERT_EQ(gotOut.count(), 1u);
    EXPECT_EQ(uses.count(), 2u);
    EXPECT_FALSE(player->IsDrivingVehicle());
    EXPECT_FALSE(saloon->IsPlayerIn());
    const Vector3 parkedAt = car.position();
    const Vector3 exitPoint = saloon->playerStand->position();
    const Vector3 standing = player->transform().position();
    EXPECT_LT(Vector3::Distance({standing.x, 0, standing.z}, {exitPoint.x, 0, exitPoint.z}), 0.2f)
        << "stands at the exit point";

    Next({InputEvent::KeyDown(KeyCode::G)});
    Hold("Mouse Y", -1.0f);
    tw.Step(3);
    ASSERT_TRUE(player->IsThrowingGrenade());
    ASSERT_GT(arc.positions().size(), 2u) << "the arc shows while the grenade is held";
    // The arc was drawn from the hand earlier in the frame, before the throw's pose moved it.
    EXPECT_LT(Vector3::Distance(arc.positions().front(), player->grenadeSettings.GrenadePosition->position()),
              0.2f);
    Next({InputEvent::KeyUp(KeyCode::G)});
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            if (pivot.localEulerAngles().x >= 58)
                Hold("Mouse Y", std::nullopt);
            return thrown.count() > 0;
        },
        90));
    Hold("Mouse Y", std::nullopt);
    EXPECT_TRUE(arc.positions().empty());
    // It may come to rest on the bonnet, the guard having died just in front of the car.
    EXPECT_LT(gun.position().y, gunHeight - 0.25f) << "the dropped gun fell";
    EXPECT_GT(gun.position().y, 0.0f) << "and did not sink through the ground";
    EXPECT_LT(Vector3::Distance(car.position(), parkedAt), 0.05f)
        << "the parking brake holds beside the corpse";
    EXPECT_LT(body.velocity().magnitude(), 0.1f);

    const std::size_t offeredOnFoot = offered.count();
    Hold("Mouse Y", 1.0f);
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            if (pivot.localEulerAngles().x < 15)
                Hold("Mouse Y", std::nullopt);
            return offered.count() > offeredOnFoot;
        },
        60));
    Hold("Mouse X", std::nullopt);
    Hold("Mouse Y", std::nullopt);
    Tap(KeyCode::F);
    ASSERT_EQ(gotIn.count(), 2u);
    ASSERT_TRUE(tw.StepUntil([&] { return wreck->WasExplode(); }, 300)) << "the grenade blew the car up";
    EXPECT_TRUE(wreck->wreck->activeSelf());
    EXPECT_TRUE(player->IsAlive()) << "the driver of a car that explodes is not hurt";
    EXPECT_LT(Vector3::Distance(car.position(), parkedAt), 0.1f) << "the wreck stays where it stood";

    tw.Step(10);
    Tap(KeyCode::F);
    ASSERT_EQ(gotOut.count(), 2u);
    const std::size_t offeredAtTheWreck = offered.count();
    ASSERT_TRUE(tw.StepUntil(
        [&] {
            Face(*player, car.position());
            const eng::Transform* aimed = player->FireHitObject();
            return aimed && aimed == &car;
        },
        40))
        << "aiming at the wreck";
    Hold("Mouse X", std::nullopt);
    EXPECT_LE(Vector3::Distance(player->transform().position(), car.position()), 3.0f) << "within reach";
    Tap(KeyCode::F);
    EXPECT_EQ(offered.count(), offeredAtTheWreck) << "the wreck is not offered";
    EXPECT_EQ(gotIn.count(), 2u);
    EXPECT_FALSE(player->IsDrivingVehicle());
    EXPECT_TRUE(player->IsAlive());
}

}  // namespace
