#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/vehicles/PlayerVehicleAbility.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleHP.h"
#include "game/vehicles/WheelDrive.h"
#include "support/EventRecorder.h"
#include "support/PhysicsScene.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::DriveType;
using Kelvane::InputController;
using Kelvane::Vehicle;
using Kelvane::VehicleHP;
using Kelvane::WheelDrive;
using Zorvik::Events;

/// The shipped player on flat ground, and cars built here: a 1000 kg box on four wheels (two
/// 1.4 m ahead of its centre, two 1.4 m behind), and on request a fifth wheel right under it.
class VehicleTest : public test::PlayerScene {
protected:
    ~VehicleTest() override { InputController::SetIsBrakePressed(false); }

    Vehicle& MakeCar(Vector3 position, eng::Quaternion rotation = eng::Quaternion::identity,
                     bool centreWheel = false) {
        eng::GameObject& car = eng::GameObject::Create("Car");
        car.SetActive(false);
        car.transform().SetPositionAndRotation(position, rotation);
        car.AddComponent<eng::BoxCollider>().SetSize({1.8f, 0.5f, 4});
        car.AddComponent<eng::Rigidbody>().SetMass(1000);
        std::vector<Vector3> mounts{
            {-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        if (centreWheel)
            mounts.push_back({0, -0.1f, 0});
        for (const Vector3& mount : mounts) {
            eng::GameObject& wheel = eng::GameObject::Create("Wheel");
            wheel.transform().SetParent(&car.transform(), false);
            wheel.transform().SetLocalPosition(mount);
            wheel.AddComponent<eng::WheelCollider>().SetRadius(0.35f);
        }
        car.AddComponent<WheelDrive>();
        auto& vehicle = car.AddComponent<Vehicle>();
        car.SetActive(true);
        return vehicle;
    }

    static std::vector<eng::WheelCollider*> Wheels(Vehicle& car) {
        return car.gameObject().GetComponentsInChildren<eng::WheelCollider>();
    }

    static float LocalZ(const Vehicle& car, const eng::WheelCollider& wheel) {
        return car.transform().InverseTransformPoint(wheel.transform().position()).z;
    }
};

/// What the player can aim at: a static 1 m box carrying a Vehicle (and a VehicleHP if asked).
eng::GameObject& AimableCar(Vector3 position, bool withHP) {
    eng::BoxCollider& box = test::MakeBox("Car", position, {1, 1, 1});
    box.gameObject().AddComponent<Vehicle>();
    if (withHP)
        box.gameObject().AddComponent<VehicleHP>();
    return box.gameObject();
}

TEST_F(VehicleTest, AimingAtACarWithinReachAnnouncesItOnceAndAimingAwayOnce) {
    SpawnPlayer();
    eng::Camera& eye = MakeCamera({0, 0.2f, -2}, {0, 0, 1});
    eng::GameObject& car = AimableCar({0, 0, 2.9f}, true);
    test::EventRecorder<> detect{Events::PlayerDetectVehicle};
    test::EventRecorder<> undetect{Events::PlayerUndetectVehicle};
    tw.Step(3);
    EXPECT_EQ(detect.count(), 1u);
    EXPECT_EQ(undetect.count(), 0u);
    eye.transform().SetRotation(eng::Quaternion::LookRotation({0, 1, 0}, {0, 0, -1}));
    tw.Step(3);
    EXPECT_EQ(detect.count(), 1u);
    EXPECT_EQ(undetect.count(), 1u);
    // Out of reach by a tenth of a unit: the aim finds the car, the player does not.
    car.transform().SetPosition({0, 0, 3.1f});
    eye.transform().SetRotation(eng::Quaternion::LookRotation({0, 0, 1}));
    tw.Step(3);
    EXPECT_EQ(detect.count(), 1u);
    EXPECT_EQ(undetect.count(), 1u);
}

TEST_F(VehicleTest, AWreckIsNotOfferedAndACarWithoutHealthAlwaysIs) {
    struct Case {
        bool withHP;
        bool exploded;
        std::size_t detected;
    };
    const Case cases[] = {{false, false, 1}, {true, false, 1}, {true, true, 0}};
    SpawnPlayer();
    MakeCamera({0, 0.2f, -2}, {0, 0, 1});
    for (const Case& c : cases) {
        eng::GameObject& car = AimableCar({0, 0, 2}, c.withHP);
        if (c.exploded)
            car.GetComponent<VehicleHP>()->Explode();
        test::EventRecorder<> detect{Events::PlayerDetectVehicle};
        tw.Step(3);
        EXPECT_EQ(detect.count(), c.detected) << c.withHP << c.exploded;
        eng::Destroy(car);
        tw.Step(3);
    }
}

TEST_F(VehicleTest, AnExplosionBrakesTheCarShowsTheWreckAndHappensOnce) {
    eng::GameObject& car =
        eng::Instantiate(Template("Vehicles/Pickup"), {0, 0.8f, 5}, eng::Quaternion::identity);
    auto& hp = *car.GetComponent<VehicleHP>();
    tw.Step(5);
    ASSERT_FALSE(hp.wreck->activeSelf());
    hp.Explode();
    EXPECT_TRUE(hp.WasExplode());
    EXPECT_TRUE(hp.wreck->activeSelf());
    EXPECT_TRUE(hp.explosionParticle->isPlaying());
    EXPECT_TRUE(hp.explosionSound->isPlaying());
    for (const eng::WheelCollider* wheel : Wheels(*car.GetComponent<Vehicle>()))
        EXPECT_EQ(wheel->brakeTorque(), 30000);
    // A second blast does not start the effects again.
    hp.explosionSound->Stop();
    hp.explosionParticle->Stop();
    hp.Explode();
    EXPECT_FALSE(hp.explosionSound->isPlaying());
    EXPECT_FALSE(hp.explosionParticle->isPlaying());
}

TEST_F(VehicleTest, TheDriverSitsInTheSeatAndGetsOutBesideTheCarWhichKeepsItsParkingBrake) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    MakeCamera({0, 1, -2}, {0, 0, 1});
    eng::GameObject& car =
        eng::Instantiate(Template("Vehicles/Saloon"), {0, 0.75f, 2.6f}, eng::Quaternion::Euler(0, 90, 0));
    auto& vehicle = *car.GetComponent<Vehicle>();
    auto& ability = *player.GetComponent<Kelvane::PlayerVehicleAbility>();
    test::EventRecorder<> getIn{Events::PlayerGetInVehicle};
    test::EventRecorder<> getOut{Events::PlayerGetOutVehicle};
    tw.Step(10);
    Events::UseVehicleRequested.Call();
    ASSERT_EQ(getIn.count(), 1u);
    EXPECT_TRUE(vehicle.IsPlayerIn());
    EXPECT_TRUE(player.IsDrivingVehicle());
    EXPECT_EQ(player.DrivingVehicle(), &vehicle);
    EXPECT_FALSE(ability.skin->activeSelf());
    EXPECT_TRUE(vehicle.idleSound->isPlaying());
    tw.Step(5);
    EXPECT_LT(Vector3::Distance(player.transform().position(), vehicle.playerSit->position()), 1e-4f);
    for (const eng::WheelCollider* wheel : Wheels(vehicle)) EXPECT_EQ(wheel->brakeTorque(), 0);

    Events::UseVehicleRequested.Call();
    ASSERT_EQ(getOut.count(), 1u);
    EXPECT_FALSE(vehicle.IsPlayerIn());
    EXPECT_FALSE(player.IsDrivingVehicle());
    EXPECT_EQ(player.DrivingVehicle(), nullptr);
    EXPECT_TRUE(ability.skin->activeSelf());
    EXPECT_FALSE(vehicle.idleSound->isPlaying());
    const Vector3 expected = vehicle.playerStand->position() + Vector3{0, 1.5f, 0};
    EXPECT_LT(Vector3::Distance(player.transform().position(), expected), 1e-4f);
    EXPECT_NEAR(player.transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(player.transform().eulerAngles().z, 0, 1e-3f);
    for (const eng::WheelCollider* wheel : Wheels(vehicle)) EXPECT_EQ(wheel->brakeTorque(), 30000);
}

// The input keeps raising the use request after the player's death: a dead player offered a car
// does not get in, and one who dies at the wheel stays in the seat.
TEST_F(VehicleTest, TheDeadNeitherGetInNorOut) {
    for (const bool driving : {false, true}) {
        Kelvane::PlayerBehaviour& player = SpawnPlayer();
        eng::Camera& eye = MakeCamera({0, 1, -2}, {0, 0, 1});
        eng::GameObject& car =
            eng::Instantiate(Template("Vehicles/Saloon"), {0, 0.75f, 2.6f}, eng::Quaternion::Euler(0, 90, 0));
        test::EventRecorder<> offered{Events::PlayerDetectVehicle};
        test::EventRecorder<> getIn{Events::PlayerGetInVehicle};
        test::EventRecorder<> getOut{Events::PlayerGetOutVehicle};
        tw.Step(10);
        ASSERT_EQ(offered.count(), 1u);
        if (driving)
            Events::UseVehicleRequested.Call();
        player.Die();
        Events::UseVehicleRequested.Call();
        EXPECT_EQ(getIn.count(), driving ? 1u : 0u) << driving;
        EXPECT_EQ(getOut.count(), 0u) << driving;
        EXPECT_EQ(player.IsDrivingVehicle(), driving);
        EXPECT_EQ(car.GetComponent<Vehicle>()->IsPlayerIn(), driving);
        eng::Destroy(car);
        eng::Destroy(player.gameObject());
        eng::Destroy(eye.gameObject());
        tw.Step();
    }
}

TEST_F(VehicleTest, EachDriveTypeTurnsItsWheelsAndOnlyTheFrontOnesSteer) {
    struct Case {
        DriveType drive;
        float front, centre, rear;  // motor torque at full forward input
    };
    const Case cases[] = {{DriveType::RearWheelDrive, 0, 0, 500},
                          {DriveType::FrontWheelDrive, 500, 500, 0},
                          {DriveType::AllWheelDrive, 500, 500, 500}};
    float x = -15;
    for (const Case& c : cases) {
        Vehicle& car = MakeCar({x, 0.8f, 0}, eng::Quaternion::Euler(0, 40, 0), true);
        x += 10;
        car.GetComponent<WheelDrive>()->driveType = c.drive;
        car.PlayerGetIn();
        InputController::SetVerticalMovement(1);
        InputController::SetHorizontalMovement(-0.5f);
        InputController::SetIsBrakePressed(false);
        tw.Step();
        for (const eng::WheelCollider* wheel : Wheels(car)) {
            const float z = LocalZ(car, *wheel);
            const float expected = z > 0.5f ? c.front : z < -0.5f ? c.rear : c.centre;
            EXPECT_EQ(wheel->motorTorque(), expected) << static_cast<int>(c.drive) << " z " << z;
            EXPECT_EQ(wheel->steerAngle(), z > 0.5f ? -15 : 0) << static_cast<int>(c.drive) << " z " << z;
            EXPECT_EQ(wheel->brakeTorque(), 0);
        }
        // The hand brake holds the rear wheels only.
        InputController::SetIsBrakePressed(true);
        tw.Step();
        for (const eng::WheelCollider* wheel : Wheels(car))
            EXPECT_EQ(wheel->brakeTorque(), LocalZ(car, *wheel) < -0.5f ? 30000 : 0);
        // Nobody in: the throttle is lifted and the input no longer reaches the wheels.
        car.PlayerGetOut();
        std::vector<float> left;
        for (const eng::WheelCollider* wheel : Wheels(car))
            left.push_back(wheel->steerAngle());
        InputController::SetVerticalMovement(-1);
        InputController::SetHorizontalMovement(1);
        tw.Step();
        std::size_t i = 0;
        for (const eng::WheelCollider* wheel : Wheels(car)) {
            EXPECT_EQ(wheel->motorTorque(), 0);
            EXPECT_EQ(wheel->steerAngle(), left[i++]);
            EXPECT_EQ(wheel->brakeTorque(), 30000);
        }
        InputController::SetVerticalMovement(0);
        InputController::SetHorizontalMovement(0);
        InputController::SetIsBrakePressed(false);
    }
}

TEST_F(VehicleTest, TheEngineSoundRisesWithSpeedUpToTwiceItsPitchWhileDriven) {
    Vehicle& car = MakeCar({0, 30, 0});
    auto& body = *car.GetComponent<eng::Rigidbody>();
    body.SetUseGravity(false);
    car.idleSound = &car.gameObject().AddComponent<eng::AudioSource>();
    car.idleSound->SetClip(eng::AudioClips::Get("engine_idle"));
    car.PlayerGetIn();
    const struct { float speed, pitch; } table[] = {{0, 1}, {10, 1.5f}, {20, 2}, {35, 2}, {4, 1.2f}};
    for (const auto& row : table) {
        body.SetVelocity({0, 0, row.speed});
        tw.Step();
        EXPECT_NEAR(car.idleSound->pitch(), row.pitch, 1e-3f) << row.speed;
    }
    car.PlayerGetOut();
    body.SetVelocity({0, 0, 10});
    tw.Step(2);
    EXPECT_NEAR(car.idleSound->pitch(), 1.2f, 1e-3f);
}

TEST_F(VehicleTest, TheParkingBrakeHoldsACarOnASlopeThatAFreeCarRollsDown) {
    const eng::Quaternion tilt = eng::Quaternion::Euler(-15, 0, 0);
    const Vector3 slopeCentre{100, 5, 0};
    eng::BoxCollider& slope = test::MakeBox("Slope", slopeCentre, {20, 1, 40});
    slope.transform().SetRotation(tilt);
    const auto onSlope = [&](float x) { return slopeCentre + tilt * Vector3{x, 0.5f + 0.72f, 0}; };
    Vehicle& parked = MakeCar(onSlope(-4), tilt);
    Vehicle& free = MakeCar(onSlope(4), tilt);
    parked.PlayerGetIn();
    parked.PlayerGetOut();
    for (const eng::WheelCollider* wheel : Wheels(parked)) EXPECT_EQ(wheel->brakeTorque(), 30000);
    tw.Step(25);  // onto the springs
    const Vector3 parkedStart = parked.transform().position();
    const Vector3 freeStart = free.transform().position();
    tw.Step(150);
    EXPECT_LT(Vector3::Distance(parked.transform().position(), parkedStart), 0.05f);
    EXPECT_GT(Vector3::Distance(free.transform().position(), freeStart), 1.0f);
    for (const eng::WheelCollider* wheel : Wheels(parked)) EXPECT_EQ(wheel->brakeTorque(), 30000);
}

TEST_F(VehicleTest, ACarKillsTheEnemiesItTouchesOnlyWhileThePlayerDrives) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer({-15, 0, -15});
    struct Case {
        bool soldier;
        bool driving;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    float x = -10;
    for (const Case& c : cases) {
        player.SetIsDrivingVehicle(c.driving);
        // An enemy standing where the car's side will be, the car arriving on top of it.
        eng::GameObject& enemy =
            test::MakeBox("Enemy", {x + 1.15f, 0.9f, 5}, {0.6f, 1.8f, 0.6f}).gameObject();
        const auto alive = [&] {
            return c.soldier ? enemy.GetComponent<Kelvane::EnemyBehaviour>()->IsAlive()
                             : enemy.GetComponent<Kelvane::ZombieBehaviour>()->IsAlive();
        };
        if (c.soldier)
            enemy.AddComponent<Kelvane::EnemyBehaviour>();
        else
            enemy.AddComponent<Kelvane::ZombieBehaviour>();
        MakeCar({x, 0.72f, 5});
        x += 6;
        tw.Step(10);
        EXPECT_EQ(alive(), !c.driving) << "soldier " << c.soldier << " driving " << c.driving;
    }
}

}  // namespace
