#include <gtest/gtest.h>

#include <string>

#include "engine/core/math/Mathf.h"
#include "game/framework/events/Events.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::InputController;
using Kelvane::PlayerBehaviour;
using Kelvane::PlayerWeapon;
using Zorvik::Events;

constexpr const char* kLeftHand = "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand";

// The shipped clips and weapons hold every weapon in both hands: at the shoulder along the aim while
// standing, at low ready while running.
class PlayerPose : public test::PlayerScene, public testing::WithParamInterface<const char*> {
protected:
    /// The player holding `weapon`, its spine turned towards a point ahead and a little to the right.
    PlayerBehaviour& Holding(const std::string& weapon) {
        PlayerBehaviour& player = ArmedPlayer();
        eng::GameObject& lookAt = eng::GameObject::Create("LookAt");
        lookAt.transform().SetPosition({1.5f, 2.5f, 15});
        player.IkSettings.LookAt = &lookAt.transform();
        if (weapon != "Rifle") {
            PlayerWeapon& gun = LyingWeapon(weapon, {0, 0.5f, 3}, player);
            tw.Step();
            gun.GetComponent<Kelvane::WeaponPickUp>()->PickUpWeapon(player);
            EXPECT_TRUE(tw.StepUntil(
                [&] { return player.CurrentWeaponBehaviour() == &gun && !player.IsSwapingWeapon(); }, 100));
        }
        tw.Step(30);  // the blends into the pose are over
        return player;
    }

    static float LeftHandOff(PlayerBehaviour& player) {
        const PlayerWeapon& weapon = *player.CurrentWeaponBehaviour();
        return Vector3::Distance(player.transform().Find(kLeftHand)->position(),
                                 weapon.LeftHandIk->position());
    }
};

TEST_P(PlayerPose, TheWeaponPointsAlongTheAimStandingAndForwardAndDownRunningWithBothHandsOnIt) {
    PlayerBehaviour& player = Holding(GetParam());
    const eng::Transform& weapon = player.CurrentWeaponBehaviour()->transform();
    EXPECT_GT(Vector3::Dot(weapon.forward(), player.IkSettings.Spine->forward()),
              eng::Mathf::Cos(2 * eng::Mathf::Deg2Rad))
        << "at the shoulder the weapon points where the spine aims";
    EXPECT_GT(weapon.up().y, 0.95f) << "upright";
    EXPECT_LT(LeftHandOff(player), 0.01f) << "the left hand reaches the fore-end";

    InputController::SetVerticalMovement(1);
    InputController::SetIsRun(true);
    tw.Step(30);
    ASSERT_TRUE(player.IsRunning());
    const Vector3 forward = weapon.forward();
    const float down = eng::Mathf::Asin(-forward.y) * eng::Mathf::Rad2Deg;
    EXPECT_GT(down, 10.0f);
    EXPECT_LT(down, 30.0f);
    const Vector3 level = Vector3(forward.x, 0, forward.z).normalized();
    EXPECT_GT(Vector3::Dot(level, player.transform().forward()), eng::Mathf::Cos(10 * eng::Mathf::Deg2Rad))
        << "low ready points the way the player runs";
    EXPECT_LT(LeftHandOff(player), 0.025f) << "the left hand stays on the fore-end";
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerPose, testing::Values("Rifle", "MachineGun", "Sniper"));

// Without IK during the reload the clip alone moves the left hand: to the magazine, away to the
// belt, and back onto the fore-end, where IK takes it again.
using PlayerReloadPose = PlayerPose;

TEST_F(PlayerReloadPose, OnAReloadTheLeftHandGoesToTheMagazineAndBack) {
    PlayerBehaviour& player = Holding("Rifle");
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    const eng::Transform& hand = *player.transform().Find(kLeftHand);
    const eng::Transform& magazine = *rifle.transform().Find("Display/Model/Magazine");
    rifle.BulletsInMag = 3;
    Events::ReloadRequested.Call();
    ASSERT_TRUE(player.IsReloading());
    tw.Step(15);  // 0.3 s into the clip
    EXPECT_LT(Vector3::Distance(hand.position(), magazine.position()), 0.12f) << "at the magazine";
    tw.Step(17);
    EXPECT_GT(Vector3::Distance(hand.position(), magazine.position()), 0.3f) << "away to the belt";
    ASSERT_TRUE(tw.StepUntil([&] { return !player.IsReloading(); }, 100));
    tw.Step(15);
    EXPECT_LT(LeftHandOff(player), 0.01f);
}

}  // namespace
