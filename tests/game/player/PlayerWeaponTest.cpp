#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/world/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerAutoshoot.h"
#include "game/player/SaveLoad.h"
#include "game/player/WeaponIcons.h"
#include "game/player/WeaponSway.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::InputController;
using Kelvane::PlayerBehaviour;
using Kelvane::PlayerWeapon;
using Zorvik::Events;

constexpr const char* kHand = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PlayerWeapons : public test::PlayerScene {
protected:
    /// Puts `weapon` into `slot` as a held weapon that is not in hand (as a pickup would, minus the
    /// change of weapon).
    static void Stow(PlayerBehaviour& player, PlayerWeapon& weapon, int slot) {
        weapon.gameObject().SetActive(false);
        weapon.GetComponent<eng::Collider>()->SetEnabled(false);
        weapon.transform().SetParent(player.transform().Find(kHand), false);
        weapon.transform().SetLocalScale(Vector3::one);
        player.weaponSettings.AllWeapons[static_cast<std::size_t>(slot)] = &weapon;
    }

    bool InHand(PlayerBehaviour& player, const PlayerWeapon& weapon) {
        return tw.StepUntil(
            [&] {
                return player.CurrentWeaponBehaviour() == &weapon && weapon.gameObject().activeSelf() &&
                       !player.IsSwapingWeapon();
            },
            100);
    }
};

// With the trigger held (a request every frame) a magazine of 30 leaves in 30 shots, each as soon
// as the rate allows: the delay ends on the first frame after it expires and the next frame's
// request fires. Requests after the last shot fire nothing but keep the player firing.
TEST_F(PlayerWeapons, AHeldTriggerEmptiesTheMagazineAtTheRateOfFire) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    ASSERT_EQ(rifle.MagCapacity, 30);
    ASSERT_FLOAT_EQ(rifle.ShootFrequency, 0.14f);
    std::vector<float> shots;
    struct Clock {
        std::vector<float>* shots;
        void Shot() { shots->push_back(eng::Time::time()); }
    } clock{&shots};
    Events::PlayerFire += {&clock, &Clock::Shot};
    for (int frame = 0; frame < 300; ++frame) {
        Events::FireRequested.Call();
        tw.Step();
    }
    Events::PlayerFire -= {&clock, &Clock::Shot};
    ASSERT_EQ(shots.size(), 30u);
    EXPECT_EQ(rifle.BulletsInMag, 0);
    EXPECT_EQ(rifle.BulletsAmount, 90);
    const float spacing = shots[1] - shots[0];
    EXPECT_GE(spacing, 0.14f - 1e-4f);
    EXPECT_LE(spacing, 0.14f + 2 * kDt);
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], spacing, 1e-4f) << i;
    EXPECT_TRUE(player.IsFire());
    tw.Step(3);
    EXPECT_FALSE(player.IsFire());
}

// 5 in the magazine, 12 in reserve: 12 move, and the next reload is refused for want of rounds.
TEST_F(PlayerWeapons, AReloadMovesWhatTheMagazineLacksAsFarAsTheReserveGoes) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    Events::ReloadRequested.Call();
    EXPECT_FALSE(player.IsReloading()) << "a full magazine is not reloaded";

    rifle.BulletsInMag = 5;
    rifle.BulletsAmount = 12;
    test::EventRecorder<> reloaded{Events::PlayerReloaded};
    test::EventRecorder<> shots{Events::PlayerFire};
    Events::ReloadRequested.Call();
    ASSERT_TRUE(player.IsReloading());
    EXPECT_TRUE(rifle.IsReloading());
    Events::FireRequested.Call();
    EXPECT_EQ(shots.count(), 0u) << "no shot while reloading";
    ASSERT_TRUE(tw.StepUntil([&] { return reloaded.count() > 0; }, 200));
    EXPECT_EQ(rifle.BulletsInMag, 17);
    EXPECT_EQ(rifle.BulletsAmount, 0);
    EXPECT_FALSE(player.IsReloading());
    EXPECT_TRUE(rifle.CanShoot());

    rifle.BulletsInMag = 3;
    Events::ReloadRequested.Call();
    EXPECT_FALSE(player.IsReloading()) << "an empty reserve is not reloaded from";
}

TEST_F(PlayerWeapons, SelectingTheWeaponInHandPutsItAwayAndAgainTakesItOut) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    test::EventRecorder<> hidden{Events::PlayerHideWeapon};
    test::EventRecorder<> shown{Events::PlayerShowWeapon};
    Events::SwapWeaponRequested.Call(-1);
    Events::SwapWeaponRequested.Call(5);  // an empty slot
    EXPECT_FALSE(player.IsUnarmedMode());

    Events::SwapWeaponRequested.Call(0);
    EXPECT_TRUE(player.IsUnarmedMode());
    EXPECT_EQ(player.CurrentWeaponBehaviour(), &rifle) << "until the animation takes it away";
    ASSERT_TRUE(tw.StepUntil([&] { return hidden.count() > 0; }, 100));
    EXPECT_EQ(player.CurrentWeaponBehaviour(), nullptr);
    EXPECT_EQ(player.CurrentWeaponIndex(), -1);
    EXPECT_FALSE(rifle.gameObject().activeSelf());

    tw.StepUntil([&] { return !player.IsSwapingWeapon(); }, 100);
    Events::SwapWeaponRequested.Call(0);
    EXPECT_TRUE(InHand(player, rifle));
    EXPECT_EQ(shown.count(), 1u);
    EXPECT_EQ(player.CurrentWeaponIndex(), 0);
}

// Shots go where the aim ray from the screen's centre meets the shooting layers, or without a hit
// towards the look-at point.
TEST_F(PlayerWeapons, ShotsLeaveTowardsTheAimPoint) {
    PlayerBehaviour& player = ArmedPlayer();
    eng::GameObject& lookAt = eng::GameObject::Create("LookAt");
    lookAt.transform().SetPosition({4, 3, 25});
    player.IkSettings.LookAt = &lookAt.transform();
    MakeCamera({0, 1.6f, -3}, Vector3::up);
    tw.Step();
    EXPECT_EQ(player.FireHitObject(), nullptr);
    ExpectNear(player.FirePoint(), lookAt.transform().position(), 1e-4f);
    const PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    Events::FireRequested.Call();
    eng::GameObject* bullet = eng::GameObject::Find("RifleBullet(Clone)");
    ASSERT_TRUE(bullet);
    const Vector3 from = rifle.BulletPosition->position();
    ExpectNear(bullet->transform().forward(), (lookAt.transform().position() - from).normalized(), 1e-3f);

    eng::BoxCollider& wall = test::MakeBox("Wall", {0, 2, 20}, {10, 10, 1});
    eng::Destroy(eng::Camera::main()->gameObject());
    tw.Step();
    MakeCamera({0, 1.6f, -3}, Vector3::forward);
    tw.Step();
    EXPECT_EQ(player.FireHitObject(), &wall.transform());
    ExpectNear(player.FirePoint(), {0, 1.6f, 19.5f}, 1e-3f);
}

TEST_F(PlayerWeapons, AimRequestsFollowWhatTheWeaponAllows) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    test::EventRecorder<> on{Events::PlayerAimActivated};
    test::EventRecorder<> off{Events::PlayerAimDeactivated};
    eng::Transform* hand = rifle.transform().parent();

    rifle.ScopeSettings.IsAimingAvailable = false;
    Events::AimActivateRequested.Call();
    EXPECT_FALSE(player.IsAiming());
    EXPECT_EQ(on.count(), 0u);

    // A third-person weapon aims through the camera alone.
    rifle.ScopeSettings.IsAimingAvailable = true;
    Events::AimActivateRequested.Call();
    EXPECT_TRUE(player.IsAiming());
    EXPECT_EQ(rifle.transform().parent(), hand);
    Events::AimActivateRequested.Call();
    EXPECT_FALSE(player.IsAiming());
    EXPECT_EQ(on.count(), 1u);
    EXPECT_EQ(off.count(), 1u);

    // The first-person rifle moves in front of the camera and shows its hands while aiming.
    eng::GameObject& holder = eng::GameObject::Create("WeaponParent");
    PlayerWeapon& sniper = LyingWeapon("Sniper", {0, 0.5f, 3}, player);
    sniper.ScopeSettings.WeaponParent = &holder.transform();
    tw.Step();
    sniper.GetComponent<Kelvane::WeaponPickUp>()->PickUpWeapon(player);
    ASSERT_TRUE(InHand(player, sniper));
    const Vector3 heldAt = sniper.transform().localPosition();
    Events::AimActivateRequested.Call();
    ASSERT_TRUE(player.IsAiming());
    EXPECT_EQ(sniper.transform().parent(), &holder.transform());
    ExpectNear(sniper.transform().localPosition(),
               sniper.ScopeSettings.WeaponLocalPositionRotation->localPosition(), 1e-5f);
    EXPECT_TRUE(sniper.ScopeSettings.Hands->activeSelf());
    Events::ReloadRequested.Call();  // a full magazine: refused, aiming goes on
    EXPECT_TRUE(player.IsAiming());
    sniper.BulletsInMag = 2;
    Events::ReloadRequested.Call();
    EXPECT_FALSE(player.IsAiming()) << "a reload stops aiming";
    EXPECT_EQ(sniper.transform().parent(), player.transform().Find(kHand));
    ExpectNear(sniper.transform().localPosition(), heldAt, 1e-5f);
    EXPECT_FALSE(sniper.ScopeSettings.Hands->activeSelf());
}

// The dropped weapon lies 3 units ahead at the height of the hand, and walking into it takes it back.
TEST_F(PlayerWeapons, ADroppedWeaponLiesAheadAndIsPickedUpAgainByWalkingIntoIt) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    eng::Transform& hand = *player.transform().Find(kHand);
    const Vector3 held = rifle.transform().position();
    test::EventRecorder<PlayerWeapon*> dropped{Events::PlayerDropWeapon};
    test::EventRecorder<PlayerWeapon*> picked{Events::PlayerPickedUpWeapon};

    Events::DropWeaponRequested.Call(player.CurrentWeaponIndex());
    EXPECT_TRUE(player.IsUnarmedMode());
    EXPECT_EQ(player.CurrentWeaponBehaviour(), nullptr);
    EXPECT_EQ(player.CurrentWeaponIndex(), -1);
    EXPECT_FALSE(player.weaponSettings.AllWeapons[0]);
    ASSERT_EQ(dropped.count(), 1u);
    EXPECT_EQ(std::get<0>(dropped.raises[0]), &rifle);
    EXPECT_EQ(rifle.transform().parent(), nullptr);
    ExpectNear(rifle.transform().position(), {held.x, hand.position().y, held.z + 3}, 1e-4f);
    EXPECT_TRUE(rifle.GetComponent<eng::Collider>()->enabled());
    EXPECT_TRUE(rifle.GetComponent<eng::Collider>()->isTrigger());

    InputController::SetVerticalMovement(1);
    ASSERT_TRUE(tw.StepUntil([&] { return picked.count() > 0; }, 100));
    InputController::SetVerticalMovement(0);
    EXPECT_EQ(std::get<0>(picked.raises[0]), &rifle);
    EXPECT_EQ(player.weaponSettings.AllWeapons[0], &rifle);
    EXPECT_EQ(rifle.transform().parent(), &hand);
    EXPECT_FALSE(rifle.GetComponent<eng::Collider>()->enabled());
    EXPECT_TRUE(InHand(player, rifle));
    EXPECT_FALSE(player.IsUnarmedMode());
}

TEST_F(PlayerWeapons, NoDropWhileReloading) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    rifle.BulletsInMag = 1;
    Events::ReloadRequested.Call();
    ASSERT_TRUE(player.IsReloading());
    Events::DropWeaponRequested.Call(0);
    EXPECT_EQ(player.CurrentWeaponBehaviour(), &rifle);
    test::EventRecorder<> reloaded{Events::PlayerReloaded};
    ASSERT_TRUE(tw.StepUntil([&] { return reloaded.count() > 0; }, 200));
    EXPECT_EQ(rifle.BulletsInMag, 30);
    Events::DropWeaponRequested.Call(0);
    EXPECT_EQ(player.CurrentWeaponBehaviour(), nullptr);
}

TEST_F(PlayerWeapons, AFullInventoryLeavesAWeaponOnTheGround) {
    PlayerBehaviour& player = ArmedPlayer();
    for (int slot = 1; slot < player.MaxWeaponCount; ++slot)
        Stow(player, *eng::Instantiate(Template("Weapons/Rifle")).GetComponent<PlayerWeapon>(), slot);
    EXPECT_FALSE(player.CanPickUpWeapon());
    PlayerWeapon& gun = LyingWeapon("MachineGun", {0, 0.5f, 2.5f}, player);
    test::EventRecorder<PlayerWeapon*> picked{Events::PlayerPickedUpWeapon};
    InputController::SetVerticalMovement(1);
    tw.Step(80);  // walks through it and on
    EXPECT_GT(player.transform().position().z, 4);
    EXPECT_EQ(picked.count(), 0u);
    EXPECT_EQ(gun.transform().parent(), nullptr);
    EXPECT_TRUE(gun.GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(gun.transform().localScale(), Vector3(2, 2, 2));
}

// The machine gun lies in the level at double size and animated; in the hand it is its own size.
TEST_F(PlayerWeapons, APickupShowsItsWeaponLargerOnTheGround) {
    PlayerBehaviour& player = ArmedPlayer();
    PlayerWeapon& gun = LyingWeapon("MachineGun", {0, 0.5f, 2.5f}, player);
    auto& animator = *gun.GetComponent<eng::Animator>();
    EXPECT_TRUE(animator.enabled());
    InputController::SetVerticalMovement(1);
    ASSERT_TRUE(tw.StepUntil([&] { return gun.transform().parent() != nullptr; }, 100));
    InputController::SetVerticalMovement(0);
    EXPECT_EQ(gun.transform().localScale(), Vector3::one);
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(player.weaponSettings.AllWeapons[1], &gun);
    EXPECT_TRUE(InHand(player, gun));
    EXPECT_FALSE(player.weaponSettings.AllWeapons[0]->gameObject().activeSelf());

    Events::DropWeaponRequested.Call(1);
    EXPECT_EQ(gun.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(animator.enabled());
}

TEST_F(PlayerWeapons, TheMenusWeaponIsTakenIntoTheHandOnTheFirstFrame) {
    struct Case {
        const char* tag;
        bool machineGun;
    };
    for (const Case c :
         {Case{"MachineGun", true}, Case{"Rifle", false}, Case{"Nothing", false}, Case{"", false}}) {
        ASSERT_TRUE(Kelvane::SaveLoad::SetWeaponTag(c.tag));
        PlayerBehaviour& player = SpawnPlayer();
        PlayerWeapon& gun = *eng::Instantiate(Template("Weapons/MachineGun")).GetComponent<PlayerWeapon>();
        Stow(player, gun, 1);
        PlayerWeapon& rifle = *player.weaponSettings.AllWeapons[0];
        EXPECT_TRUE(InHand(player, c.machineGun ? gun : rifle)) << c.tag;
        EXPECT_EQ(player.CurrentWeaponIndex(), c.machineGun ? 1 : 0) << c.tag;
        eng::Destroy(player.gameObject());
        tw.Step();
    }
}

TEST_F(PlayerWeapons, IconsAreFoundByTheExactTag) {
    const auto& icons = *Template("Resources/WeaponIcons").GetComponent<Kelvane::WeaponIcons>();
    for (const char* tag : {"Rifle", "MachineGun", "Sniper"}) {
        const auto* icon = icons.GetIconByObjectTag(tag);
        ASSERT_TRUE(icon) << tag;
        EXPECT_EQ(icon->path, std::string("textures/icons/") + tag + ".png");
    }
    EXPECT_EQ(icons.GetIconByObjectTag("sniper"), nullptr);
    EXPECT_EQ(icons.GetIconByObjectTag(""), nullptr);
}

// Auto-shoot fires while the aim ray rests on a living soldier, and only when switched on.
TEST_F(PlayerWeapons, AutoShootFiresAtSoldiersOnly) {
    eng::GameObject& soldier = eng::GameObject::Create("Soldier");
    soldier.AddComponent<Kelvane::EnemyBehaviour>();
    eng::BoxCollider& body = test::MakeBox("Body", {0, 1.5f, 15}, {1, 2, 1});
    body.transform().SetParent(&soldier.transform());
    body.gameObject().SetLayer(eng::Layers::EnemyDamagable);
    test::MakeBox("Wall", {0, 1.5f, 30}, {10, 4, 1});
    MakeCamera({0, 1.6f, -3}, Vector3::forward);
    test::EventRecorder<> requests{Events::FireRequested};

    PlayerBehaviour& player = ArmedPlayer();
    auto& autoshoot = *player.GetComponent<Kelvane::PlayerAutoshoot>();
    EXPECT_FALSE(autoshoot.isEnabled) << "the saved setting is off";
    tw.Step(5);
    EXPECT_EQ(requests.count(), 0u);
    autoshoot.isEnabled = true;
    tw.Step(5);
    EXPECT_EQ(requests.count(), 5u);
    EXPECT_GT(player.CurrentWeaponBehaviour()->MagCapacity - player.CurrentWeaponBehaviour()->BulletsInMag,
              0);
    soldier.transform().SetPosition({5, 0, 0});  // the ray now meets the wall
    tw.Step(5);
    EXPECT_EQ(requests.count(), 5u);
    eng::Destroy(player.gameObject());
    tw.Step();

    ASSERT_TRUE(Kelvane::SaveLoad::SetIsAutoShoot(true));
    EXPECT_TRUE(SpawnPlayer().GetComponent<Kelvane::PlayerAutoshoot>()->isEnabled);
}

// While aiming, the weapon's visual lags behind the look input (to a limit); when aiming stops it is
// put back at once.
TEST_F(PlayerWeapons, TheWeaponSwaysWhileAiming) {
    PlayerBehaviour& player = ArmedPlayer();
    eng::Transform& model = *player.CurrentWeaponBehaviour()->transform().Find("Display/Model");
    auto& sway = model.gameObject().AddComponent<Kelvane::WeaponSway>();
    tw.Step();
    const Vector3 rest = model.localPosition();
    InputController::SetHorizontalRotation(10);
    InputController::SetVerticalRotation(-2);
    tw.Step(5);
    EXPECT_EQ(model.localPosition(), rest) << "not aiming";
    Events::AimActivateRequested.Call();
    tw.Step(100);
    ExpectNear(model.localPosition(), rest + Vector3{-sway._maxAmount, 2 * sway._amount, 0}, 1e-4f);
    Events::AimActivateRequested.Call();
    tw.Step();
    EXPECT_EQ(model.localPosition(), rest);
}

}  // namespace
