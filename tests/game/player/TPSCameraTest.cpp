#include <gtest/gtest.h>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/framework/events/Events.h"
#include "game/player/CameraOnFootState.h"
#include "game/player/CameraVehicleState.h"
#include "game/player/CustomExtensions.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/TPSCamera.h"
#include "game/vehicles/Vehicle.h"
#include "support/PhysicsScene.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::InputController;
using Kelvane::TPSCamera;
using Zorvik::Events;

float Pitch(const eng::Transform& pivot) {
    return Kelvane::CustomExtensions::WrapAngle(pivot.localEulerAngles().x);
}

/// The shipped player and a rig on it: the pivot 1.5 m above the feet, the camera 3 m behind it.
class TPSCameraTest : public test::PlayerScene {
protected:
    TPSCamera& Rig(eng::Transform* target) {
        eng::GameObject& rig = eng::GameObject::Create("Rig");
        rig.SetActive(false);
        eng::Transform& pivot = eng::GameObject::Create("Pivot").transform();
        pivot.SetParent(&rig.transform(), false);
        pivot.SetLocalPosition({0, 1.5f, 0});
        eng::Transform& container = eng::GameObject::Create("Container").transform();
        container.SetParent(&pivot, false);
        container.SetLocalPosition({0, 0, -3});
        eng::GameObject& eye = eng::GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetParent(&container, false);
        eye.AddComponent<eng::Camera>();
        auto& camera = rig.AddComponent<TPSCamera>();
        camera.target = target;
        camera.pivot = &pivot;
        camera.cameraContainer = &container;
        camera.cameraTransform = &eye.transform();
        rig.SetActive(true);
        return camera;
    }

    float Reach(const TPSCamera& camera) {
        return (camera.cameraContainer->position() - camera.pivot->position()).magnitude();
    }
};

TEST_F(TPSCameraTest, AWallBehindThePivotPullsTheCameraInAtOnceAndLetsItBack) {
    eng::Transform& player = eng::GameObject::Create("Stand-in").transform();
    TPSCamera& camera = Rig(&player);
    tw.Step();
    EXPECT_NEAR(Reach(camera), 3, 1e-4f);
    eng::BoxCollider& wall = test::MakeBox("Wall", {0, 1.5f, -1.05f}, {6, 4, 0.1f});
    tw.Step();
    // The camera's sphere (0.1) touches the wall's near face, 1 m behind the pivot.
    EXPECT_NEAR(Reach(camera), 0.9f, 0.02f);
    EXPECT_NEAR(camera.cameraContainer->position().z, -0.9f, 0.02f);
    // A wall on a layer the camera ignores does not count.
    wall.gameObject().SetLayer(eng::Layers::Player);
    tw.Step();
    EXPECT_NEAR(Reach(camera), 3, 1e-4f);
    wall.gameObject().SetLayer(eng::Layers::Default);
    tw.Step();
    eng::Destroy(wall.gameObject());
    tw.Step(2);
    EXPECT_NEAR(Reach(camera), 3, 1e-4f);
}

TEST_F(TPSCameraTest, ThePitchStopsAtTheLimitsAndCrouchingLowersTheTopOne) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    TPSCamera& camera = Rig(&player.transform());
    InputController::SetVerticalRotation(-10);  // look down, 10 degrees a frame
    tw.Step(60);
    EXPECT_NEAR(camera.PlayerState().pivotCurrentLocalRotation.x, 70, 1e-4f);
    EXPECT_NEAR(Pitch(*camera.pivot), 70, 0.05f);
    Events::CrouchRequested.Call();
    ASSERT_TRUE(player.IsCrouching());
    tw.Step();
    EXPECT_NEAR(camera.PlayerState().pivotCurrentLocalRotation.x, 55, 1e-4f);
    EXPECT_GT(Pitch(*camera.pivot), 55.5f);  // the view eases up to it
    tw.Step(40);
    EXPECT_NEAR(Pitch(*camera.pivot), 55, 0.05f);
    InputController::SetVerticalRotation(10);
    tw.Step(60);
    EXPECT_NEAR(Pitch(*camera.pivot), -30, 0.05f);
}

TEST_F(TPSCameraTest, TheRigTurnsThePlayerToItsHeading) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    TPSCamera& camera = Rig(&player.transform());
    InputController::SetHorizontalRotation(3);
    tw.Step(10);
    EXPECT_NEAR(camera.transform().eulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(player.transform().eulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(player.transform().eulerAngles().x, 0, 1e-3f);
}

TEST_F(TPSCameraTest, CrouchingDipsThePivotAndStandingAgainSoonEndsStanding) {
    eng::Transform& player = eng::GameObject::Create("Stand-in").transform();
    TPSCamera& camera = Rig(&player);
    Events::PlayerCrouch.Call();
    tw.Step(35);
    EXPECT_NEAR(camera.pivot->localPosition().y, 1.1f, 1e-4f);
    Events::PlayerStand.Call();
    tw.Step(10);
    Events::PlayerCrouch.Call();
    tw.Step(10);
    Events::PlayerStand.Call();
    tw.Step(35);
    EXPECT_NEAR(camera.pivot->localPosition().y, 1.5f, 1e-4f);
}

TEST_F(TPSCameraTest, AShotShakesOnceAtATimeAndKicksEveryTime) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer();
    TPSCamera& camera = Rig(&player.transform());
    tw.Step();
    const Kelvane::PlayerWeapon& weapon = *player.CurrentWeaponBehaviour();
    float pitch = camera.PlayerState().pivotCurrentLocalRotation.x;
    for (int shot = 0; shot < 2; ++shot) {
        Events::PlayerFire.Call();
        const float now = camera.PlayerState().pivotCurrentLocalRotation.x;
        EXPECT_LE(pitch - now, weapon.MaxDeviationAlongY + 1e-5f) << shot;  // the view goes up
        EXPECT_GE(pitch - now, weapon.MinDeviationAlongY - 1e-5f) << shot;
        pitch = now;
        EXPECT_TRUE(camera.ContainsSequence(TPSCamera::FireShakeSequenceID));
    }
    tw.Step(2);
    const float roll = Kelvane::CustomExtensions::WrapAngle(camera.cameraTransform->localEulerAngles().z);
    EXPECT_GT(std::abs(roll), 0.1f);
    EXPECT_LE(std::abs(roll), weapon.CameraShakeForce + 1e-3f);
    tw.Step(int(weapon.ShootFrequency / kDt) + 2);
    EXPECT_FALSE(camera.ContainsSequence(TPSCamera::FireShakeSequenceID));
    EXPECT_NEAR(camera.cameraTransform->localRotation().w, 1, 1e-5f);
}

TEST_F(TPSCameraTest, StatesFollowThePlayersEventsUntilDeath) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer();
    TPSCamera& camera = Rig(&player.transform());
    tw.Step();
    Events::PlayerAimActivated.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.PlayerAimingState());
    tw.Step(10);
    const float scopeView = player.CurrentWeaponBehaviour()->ScopeSettings.FieldOfView;
    EXPECT_NEAR(camera.Camera()->fieldOfView(), scopeView, 1e-3f);
    Events::PlayerAimDeactivated.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.PlayerState());
    tw.Step(30);
    EXPECT_NEAR(camera.Camera()->fieldOfView(), 60, 0.1f);
    Events::PlayerDied.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.NoMovement());
    Events::PlayerAimActivated.Call();
    Events::PlayerGetInVehicle.Call();
    Events::PlayerAimDeactivated.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.NoMovement());
    const Vector3 frozen = camera.cameraTransform->position();
    InputController::SetHorizontalRotation(5);
    tw.Step(5);
    EXPECT_EQ(camera.cameraTransform->position(), frozen);
}

TEST_F(TPSCameraTest, GettingIntoAVehicleKeepsTheViewThenFollowsBehind) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    TPSCamera& camera = Rig(&player.transform());
    tw.Step(2);
    eng::GameObject& car = eng::GameObject::Create("Car");
    car.transform().SetPositionAndRotation({5, 0, 5}, eng::Quaternion::Euler(0, 90, 0));
    player.SetDrivingVehicle(&car.AddComponent<Kelvane::Vehicle>());
    const Vector3 before = camera.cameraContainer->position();
    Events::PlayerGetInVehicle.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.VehicleState());
    EXPECT_NEAR((camera.cameraContainer->position() - before).magnitude(), 0, 1e-4f);
    EXPECT_EQ(camera.transform().position(), car.transform().position());
    tw.Step(60);
    // Behind the car at the normal pitch and the chase distance.
    EXPECT_NEAR(Pitch(*camera.pivot), 15, 0.1f);
    const Vector3 offset = camera.cameraContainer->position() - camera.pivot->position();
    EXPECT_NEAR(offset.magnitude(), 8, 0.05f);
    EXPECT_LT(offset.x, -7);  // the car faces +X
    // Looking around stops the follow until 1.5 s without look input have passed.
    InputController::SetHorizontalRotation(2);
    tw.Step(10);
    InputController::SetHorizontalRotation(0);
    EXPECT_EQ(camera.VehicleState().nonTouchTime, 0);
    const float turned = camera.pivot->localEulerAngles().y;
    EXPECT_NEAR(turned, 20, 0.1f);
    tw.Step(70);
    EXPECT_NEAR(camera.pivot->localEulerAngles().y, turned, 0.1f);
    tw.Step(10);
    EXPECT_LT(camera.pivot->localEulerAngles().y, turned - 1);
    Events::PlayerGetOutVehicle.Call();
    EXPECT_EQ(camera.CurrentState(), &camera.PlayerState());
    EXPECT_NEAR(camera.pivot->localPosition().y, 1.5f, 1e-5f);
}

}  // namespace
