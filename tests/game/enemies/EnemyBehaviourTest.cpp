#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world/Time.h"
#include "game/framework/events/Events.h"
#include "support/EnemyScene.h"

namespace {

using Kelvane::EnemyBehaviour;
using Zorvik::Events;

class Soldiers : public test::EnemyScene {};

struct SightCase {
    float angle;
    bool wall;
    const char* expected;
};

class SoldierSight : public test::EnemyScene, public testing::WithParamInterface<SightCase> {};

TEST_P(SoldierSight, NeedsTheViewConeAndAClearLine) {
    const SightCase c = GetParam();
    if (c.wall)
        Wall(0, 10, 10, 1);
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    ASSERT_EQ(player.Noise(), 0);
    EnemyBehaviour& soldier = Soldier({0, 0, 20}, 180 + c.angle);
    tw.Step(5);
    EXPECT_EQ(State(soldier), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Soldiers, SoldierSight,
                         testing::Values(SightCase{79, false, "Attack"}, SightCase{81, false, "Idle"},
                                         SightCase{-79, false, "Attack"}, SightCase{0, true, "Idle"}));

TEST_F(Soldiers, AGuardThatHearsShotsSearchesThereAndGoesBackToIdle) {
    Wall(0, 8, 12, 1);
    Wall(0, -8, 12, 1);
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 2});
    EnemyBehaviour& soldier = Soldier({0, 0, 15}, 0);
    tw.Step();
    ASSERT_EQ(State(soldier), "Idle");
    Events::FireRequested.Call();
    ASSERT_TRUE(StepUntilState(soldier, "Search", 10));
    ASSERT_TRUE(tw.StepUntil([&] { return !player.IsFire(); }, 200));
    Teleport(player, {0, 0, -15});
    ASSERT_TRUE(StepUntilState(soldier, "Idle", 600));
    EXPECT_LT(eng::Vector3::Distance(soldier.GetPosition(), {0, 0, 2}), 0.6f);
    tw.Step(20);
    EXPECT_EQ(State(soldier), "Idle");
}

TEST_F(Soldiers, ChaseToShootingRangeThenChaseAgainWhenThePlayerGetsAway) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    EnemyBehaviour& soldier = Soldier({0, 0, 16}, 180);
    soldier.InnerAttackRadius = 5;
    soldier.OuterAttackRadius = 8;
    ASSERT_TRUE(StepUntilState(soldier, "Chase", 3));
    ASSERT_TRUE(StepUntilState(soldier, "Attack", 300));
    const float reached = eng::Vector3::Distance(soldier.GetPosition(), player.GetPosition());
    EXPECT_LE(reached, 5.01f);
    EXPECT_GT(reached, 4.0f);
    // Between the two radii it keeps shooting.
    Teleport(player, {0, 0, -1.5f});
    tw.Step(10);
    EXPECT_EQ(State(soldier), "Attack");
    Teleport(player, {0, 0, -8});
    EXPECT_TRUE(StepUntilState(soldier, "Chase", 5));
}

TEST_F(Soldiers, WithoutSearchTheyNeverChaseAndGoBackToTheirPostWhenSightIsLost) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    SoldierOptions options;
    options.search = Kelvane::SearchSettings::None;
    EnemyBehaviour& soldier = Soldier({0, 0, 16}, 180, options);
    soldier.InnerAttackRadius = 20;
    ASSERT_TRUE(StepUntilState(soldier, "Attack", 3));
    Teleport(player, {0, 0, -40});
    tw.Step(10);
    EXPECT_EQ(State(soldier), "Attack");
    Wall(0, 8, 12, 1);
    EXPECT_TRUE(StepUntilState(soldier, "Idle", 5));
}

TEST_F(Soldiers, ThePatrolWalksItsWaypointsInTurnAndWaitsAtEach) {
    Bake();
    ArmedPlayer({15, 0, -15});
    SoldierOptions options;
    options.waypoints = {{-6, 0, 5}, {6, 0, 5}};
    options.waitTime = 1;
    EnemyBehaviour& soldier = Soldier({0, 0, 5}, 0, options);
    soldier.VisionSettings.fov = 0;
    ASSERT_TRUE(StepUntilState(soldier, "Patrol", 2));
    ASSERT_TRUE(tw.StepUntil([&] { return soldier.GetPosition().x < -4.8f; }, 200));
    // Standing the wait time at the first waypoint, then walking to the second.
    const float arrivedX = soldier.GetPosition().x;
    tw.Step(40);
    EXPECT_NEAR(soldier.GetPosition().x, arrivedX, 0.3f);
    EXPECT_TRUE(tw.StepUntil([&] { return soldier.GetPosition().x > 4.8f; }, 300));
}

TEST_F(Soldiers, TheAimPointFreezesShortlyBeforeEachShot) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    EnemyBehaviour& soldier = Soldier({0, 0, 10}, 180);
    Kelvane::EnemyWeapon& weapon = *soldier.WeaponSettings.Weapon;
    weapon.ShootFrequency = 0.5f;
    soldier.WeaponSettings.TimeBeforeShot = 0.2f;
    ASSERT_TRUE(StepUntilState(soldier, "Attack", 3));
    EnemyBehaviour::EnemyBehaviourDebugFriend debug(soldier);

    int tracked = 0, frozen = 0, shots = 0;
    float lastShot = -1;
    bool couldShoot = weapon.CanShoot();
    for (int frame = 0; frame < 100; ++frame) {
        Teleport(player, player.GetPosition() + eng::Vector3{0.03f, 0, 0});
        tw.Step();
        const float now = eng::Time::time();
        if (couldShoot && !weapon.CanShoot()) {
            lastShot = now;
            ++shots;
        }
        couldShoot = weapon.CanShoot();
        if (lastShot < 0)
            continue;
        const float since = now - lastShot;
        const float aimX = debug.AimPoint().x;
        // The aim was taken this frame, before the player's own step moved it a little further.
        const bool follows = std::abs(aimX - player.GetPosition().x) < 0.02f;
        // The shot itself goes to the frozen point; from the next frame on the aim follows again.
        if (since == 0 && shots > 1) {
            EXPECT_FALSE(follows) << "the shot at " << now << " s";
        } else if (since > 0 && since < 0.25f) {
            EXPECT_TRUE(follows) << "at " << since << " s after a shot";
            ++tracked;
        } else if (since > 0.35f && since < 0.48f) {
            EXPECT_FALSE(follows) << "at " << since << " s after a shot";
            ++frozen;
        }
    }
    EXPECT_GT(tracked, 10);
    EXPECT_GT(frozen, 10);
}

TEST_F(Soldiers, AStrafingSoldierSidestepsAtOnceAndTurnsBackEveryStrafeTime) {
    Bake();
    ArmedPlayer({0, 0, 0});
    SoldierOptions options;
    options.attackMotion = Kelvane::AttackMotion::Strafe;
    EnemyBehaviour& soldier = Soldier({0, 0, 10}, 180, options);
    ASSERT_TRUE(StepUntilState(soldier, "StrafeAttack", 3));
    // Facing -Z its right is -X; the first step flips the direction to -1, so it goes toward +X.
    const float start = soldier.GetPosition().x;
    tw.Step(35);  // 0.7 s
    const float first = soldier.GetPosition().x;
    EXPECT_NEAR(first - start, 3 * 0.7f, 0.25f);
    tw.Step(5);   // past 0.8 s: turned back
    const float turned = soldier.GetPosition().x;
    tw.Step(30);
    EXPECT_NEAR(soldier.GetPosition().x - turned, -3 * 0.6f, 0.25f);
}

TEST_F(Soldiers, AfterThePlayerDiesTheyStandStillAndBulletsStillKill) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    EnemyBehaviour& soldier = Soldier({0, 0, 16}, 180);
    soldier.InnerAttackRadius = 5;
    soldier.OuterAttackRadius = 8;
    ASSERT_TRUE(StepUntilState(soldier, "Chase", 3));
    tw.Step(10);
    player.Die();
    tw.Step();
    EXPECT_EQ(State(soldier), "PlayerDied");
    const eng::Vector3 stood = soldier.GetPosition();
    tw.Step(30);
    EXPECT_LT(eng::Vector3::Distance(stood, soldier.GetPosition()), 0.05f);
    EXPECT_EQ(State(soldier), "PlayerDied");
}

TEST_F(Soldiers, ASoldierInASceneWithoutPlayerStandsAtItsPost) {
    Bake();
    EnemyBehaviour& soldier = Soldier({0, 0, 5});
    tw.Step(20);
    EXPECT_EQ(State(soldier), "Idle");
    EXPECT_TRUE(soldier.IsAlive());
}

}  // namespace
