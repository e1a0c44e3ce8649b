#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "game/framework/events/Events.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::InputController;
using Kelvane::PlayerBehaviour;
using Zorvik::Events;

class PlayerMovement : public test::PlayerScene {};

// Airborne, the player starts falling at 1.2 units per second plus one frame's growth and speeds up
// by 9.81 per second; on the ground it is pressed down at 50, which lands a small drop at once.
TEST_F(PlayerMovement, FallsAtTheAirborneGravityAndIsPressedDownOnTheGround) {
    PlayerBehaviour& high = SpawnPlayer({0, 20, 0});
    std::vector<float> heights;
    for (int frame = 0; frame < 10; ++frame) {
        tw.Step();
        heights.push_back(high.transform().position().y);
    }
    float expected = 20;
    for (int frame = 0; frame < 10; ++frame) {
        expected -= (1.2f + 9.81f * kDt * static_cast<float>(frame + 1)) * kDt;
        EXPECT_NEAR(heights[static_cast<std::size_t>(frame)], expected, 1e-4f) << "frame " << frame + 1;
    }
    EXPECT_FALSE(high.IsGrounded());

    // Half a unit up is within the ground check: one frame presses it down onto the ground.
    PlayerBehaviour& low = SpawnPlayer({5, 0.5f, 0});
    tw.Step();
    EXPECT_TRUE(low.IsGrounded());
    EXPECT_NEAR(low.transform().position().y, 0, 0.1f);
}

TEST_F(PlayerMovement, AnyDeflectionMovesAtTheFullSpeedOfTheMode) {
    struct Case {
        float forward;
        bool run;
        bool crouch;
        float speed;
    };
    for (const Case c : {Case{1, false, false, 4}, Case{0.1f, false, false, 4}, Case{-0.1f, false, false, 4},
                         Case{1, true, false, 7}, Case{0.5f, false, true, 2.5f}}) {
        PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
        if (c.crouch)
            Events::CrouchRequested.Call();
        InputController::SetVerticalMovement(c.forward);
        InputController::SetIsRun(c.run);
        tw.Step(10);
        const float z = player.transform().position().z;
        tw.Step();
        EXPECT_NEAR(player.transform().position().z - z, (c.forward > 0 ? 1 : -1) * c.speed * kDt, 1e-3f)
            << "input " << c.forward << (c.run ? " running" : "") << (c.crouch ? " crouched" : "");
        EXPECT_EQ(player.IsRunning(), c.run);
        eng::Destroy(player.gameObject());
        ResetInput();
        tw.Step();
    }
}

TEST_F(PlayerMovement, RunningNeedsForwardInputUnlessUnarmed) {
    PlayerBehaviour& player = ArmedPlayer();
    InputController::SetIsRun(true);
    InputController::SetHorizontalMovement(1);
    tw.Step(5);
    EXPECT_FALSE(player.IsRunning()) << "armed, sideways";
    InputController::SetVerticalMovement(0.2f);
    tw.Step(5);
    EXPECT_FALSE(player.IsRunning()) << "armed, forward only 0.2";
    InputController::SetVerticalMovement(0.4f);
    tw.Step();
    EXPECT_TRUE(player.IsRunning());

    Events::SwapWeaponRequested.Call(0);  // the weapon in hand: put it away
    EXPECT_TRUE(player.IsUnarmedMode());
    InputController::SetVerticalMovement(-1);
    InputController::SetHorizontalMovement(0);
    tw.Step(5);
    EXPECT_TRUE(player.IsRunning()) << "unarmed, backwards";
    Events::CrouchRequested.Call();
    tw.Step();
    EXPECT_FALSE(player.IsRunning()) << "crouched";
}

TEST_F(PlayerMovement, CrouchTogglesTheControllerShapeAndAJumpWhileCrouchedOnlyStands) {
    PlayerBehaviour& player = ArmedPlayer();
    auto& controller = *player.GetComponent<eng::CharacterController>();
    auto& animator = *player.GetComponent<eng::Animator>();
    test::EventRecorder<> crouched{Events::PlayerCrouch};
    test::EventRecorder<> stood{Events::PlayerStand};

    Events::CrouchRequested.Call();
    EXPECT_TRUE(player.IsCrouching());
    EXPECT_TRUE(animator.GetBool("IsCrouch"));
    EXPECT_FLOAT_EQ(controller.height(), 1.2f);
    EXPECT_FLOAT_EQ(controller.center().y, 0.6f);
    EXPECT_EQ(crouched.count(), 1u);

    const float y = player.transform().position().y;
    Events::JumpRequested.Call();
    tw.Step(5);
    EXPECT_FALSE(player.IsCrouching());
    EXPECT_EQ(stood.count(), 1u);
    EXPECT_FLOAT_EQ(controller.height(), 2);
    EXPECT_FLOAT_EQ(controller.center().y, 1);
    EXPECT_NEAR(player.transform().position().y, y, 0.01f) << "standing up is not a jump";
}

// A jump rises at JumpSpeed for JumpTime; requests in the air or during the impulse do nothing.
TEST_F(PlayerMovement, JumpsOnlyFromTheGround) {
    PlayerBehaviour& player = ArmedPlayer();
    const float ground = player.transform().position().y;
    Events::JumpRequested.Call();
    tw.Step();
    EXPECT_NEAR(player.transform().position().y - ground, 8 * kDt, 1e-3f);
    Events::JumpRequested.Call();  // during the impulse
    tw.Step(12);                   // the impulse ends after 0.25 s
    const float top = player.transform().position().y;
    EXPECT_NEAR(top - ground, 8 * 0.25f, 8 * kDt);
    EXPECT_FALSE(player.IsGrounded());
    tw.Step(5);
    const float falling = player.transform().position().y;
    EXPECT_LT(falling, top);
    Events::JumpRequested.Call();  // in the air, falling
    tw.Step();
    EXPECT_LT(player.transform().position().y, falling);
    EXPECT_TRUE(tw.StepUntil([&] { return player.IsGrounded(); }, 200));
    EXPECT_NEAR(player.transform().position().y, ground, 0.01f);
}

TEST_F(PlayerMovement, NoiseFollowsWhatThePlayerDoes) {
    PlayerBehaviour& player = ArmedPlayer();
    EXPECT_EQ(player.Noise(), 0);
    InputController::SetVerticalMovement(1);
    tw.Step(2);
    EXPECT_EQ(player.Noise(), 5) << "walking";
    Events::CrouchRequested.Call();
    tw.Step();
    EXPECT_EQ(player.Noise(), 3) << "walking crouched";
    Events::CrouchRequested.Call();
    InputController::SetVerticalMovement(0);
    tw.Step(5);
    Events::JumpRequested.Call();
    EXPECT_EQ(player.Noise(), 7) << "jumping";
    tw.StepUntil([&] { return player.IsGrounded() && player.Noise() == 0; }, 200);
    Events::FireRequested.Call();
    EXPECT_EQ(player.Noise(), 30) << "firing";
    tw.Step(3);
    Events::ReloadRequested.Call();
    ASSERT_TRUE(player.IsReloading());
    EXPECT_EQ(player.Noise(), 3) << "idle, reloading";
}

}  // namespace

namespace {

// After the frame's updates the armed player's spine faces the look-at point, and the animator's
// aiming pose follows; the left hand reaches for the weapon's grip.
TEST_F(PlayerMovement, TheSpineAimsAtTheLookAtPointAndTheLeftHandHoldsTheWeapon) {
    PlayerBehaviour& player = ArmedPlayer();
    eng::GameObject& lookAt = eng::GameObject::Create("LookAt");
    lookAt.transform().SetPosition({-6, 4, 10});
    player.IkSettings.LookAt = &lookAt.transform();
    tw.Step();
    const eng::Transform& spine = *player.IkSettings.Spine;
    const Vector3 towards = (lookAt.transform().position() - spine.position()).normalized();
    EXPECT_GT(Vector3::Dot(spine.forward(), towards), 0.9999f);
    EXPECT_TRUE(player.GetComponent<eng::Animator>()->GetBool("IsAiming"));

    const eng::Transform& hand =
        *player.transform().Find("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    Kelvane::PlayerWeapon& weapon = *player.CurrentWeaponBehaviour();
    const eng::Transform& grip = *weapon.LeftHandIk;
    const float held = (hand.position() - grip.position()).magnitude();
    weapon.LeftHandIk = nullptr;  // no goal: the hand keeps the clip's pose
    tw.Step();
    EXPECT_LT(held, (hand.position() - grip.position()).magnitude() - 0.1f);

    InputController::SetVerticalMovement(1);
    InputController::SetIsRun(true);
    tw.Step(5);
    EXPECT_TRUE(player.IsRunning());
    EXPECT_FALSE(player.GetComponent<eng::Animator>()->GetBool("IsAiming")) << "no aiming pose while running";
}

}  // namespace
