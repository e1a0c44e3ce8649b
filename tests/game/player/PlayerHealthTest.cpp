#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/AbstractGrenade.h"
#include "game/player/EnemyBullet.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::PlayerBehaviour;
using Zorvik::Events;

class PlayerHealth : public test::PlayerScene {};

/// Writes the names of the player's health events into one list, in the order they are raised.
struct HealthEvents {
    HealthEvents() {
        Events::PlayerChangedHP += {this, &HealthEvents::Changed};
        Events::PlayerDied += {this, &HealthEvents::Died};
        Events::PlayerBulletHit += {this, &HealthEvents::BulletHit};
    }
    ~HealthEvents() {
        Events::PlayerChangedHP -= {this, &HealthEvents::Changed};
        Events::PlayerDied -= {this, &HealthEvents::Died};
        Events::PlayerBulletHit -= {this, &HealthEvents::BulletHit};
    }
    void Changed() { order.push_back("changed"); }
    void Died() { order.push_back("died"); }
    void BulletHit(Kelvane::EnemyBullet*) { order.push_back("bullet hit"); }

    std::vector<std::string> order;
};

class Grenade final : public Kelvane::AbstractGrenade {
protected:
    void AbstractImpact(std::span<eng::Collider* const>) override {}
};

/// An enemy bullet flying from `from` towards `to`, as a soldier's gun makes one.
Kelvane::EnemyBullet& Shoot(Vector3 from, Vector3 to, float damage) {
    eng::GameObject& object = eng::GameObject::Create("Enemy Bullet");
    object.SetActive(false);
    object.transform().SetPosition(from);
    object.transform().SetRotation(eng::Quaternion::LookRotation(to - from));
    auto& bullet = object.AddComponent<Kelvane::EnemyBullet>();
    bullet.speed = 100;
    bullet.lifeTime = 2;
    bullet.damage = damage;
    bullet.hitLayers = eng::Physics::DefaultRaycastLayers;
    object.SetActive(true);
    return bullet;
}

TEST_F(PlayerHealth, HealthStaysWithinItsRangeAndEveryChangeIsAnnounced) {
    PlayerBehaviour& player = ArmedPlayer();
    test::EventRecorder<> changes{Events::PlayerChangedHP};
    player.DecreaseHP(20);
    EXPECT_EQ(player.GetCurrentHP(), 80);
    player.IncreaseHP(50);
    EXPECT_EQ(player.GetCurrentHP(), 100);
    player.IncreaseHP(10);
    EXPECT_EQ(player.GetCurrentHP(), 100);
    EXPECT_EQ(changes.count(), 3u) << "a change that changes nothing is announced too";
    EXPECT_EQ(player.GetMaxHP(), 100);
    EXPECT_TRUE(player.IsAlive());
}

// A bullet worth more than what is left: health 0, the death, and only then the hit.
TEST_F(PlayerHealth, ALethalBulletKillsBeforeItsHitIsAnnounced) {
    PlayerBehaviour& player = ArmedPlayer();
    player.DecreaseHP(90);
    HealthEvents events;
    test::EventRecorder<Kelvane::EnemyBullet*> hits{Events::PlayerBulletHit};
    Kelvane::EnemyBullet& bullet = Shoot({0, 1.2f, 6}, {0, 1.2f, 0}, 25);
    ASSERT_TRUE(tw.StepUntil([&] { return !events.order.empty(); }, 20));
    EXPECT_EQ(events.order, (std::vector<std::string>{"changed", "died", "bullet hit"}));
    ASSERT_EQ(hits.count(), 1u);
    EXPECT_EQ(std::get<0>(hits.raises[0]), &bullet);
    EXPECT_EQ(player.GetCurrentHP(), 0);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_FALSE(player.GetComponent<eng::CharacterController>()->enabled());

    // A dead player's capsule is off, so bullets pass; called all the same, the entry still takes
    // the hit and announces it, but the player dies only once.
    events.order.clear();
    Kelvane::EnemyBullet& second = Shoot({0, 1.2f, 6}, {0, 1.2f, 0}, 25);
    tw.Step(10);
    EXPECT_TRUE(events.order.empty());
    player.OnBulletHit(second);
    player.Die();
    EXPECT_EQ(events.order, (std::vector<std::string>{"changed", "bullet hit"}));
    // Nor does it move or answer requests any more.
    const Vector3 where = player.transform().position();
    Kelvane::InputController::SetVerticalMovement(1);
    Events::JumpRequested.Call();
    Events::CrouchRequested.Call();
    tw.Step(10);
    EXPECT_EQ(player.transform().position(), where);
    EXPECT_FALSE(player.IsCrouching());
}

TEST_F(PlayerHealth, AZombiesBlowTakesItsDamage) {
    PlayerBehaviour& player = ArmedPlayer();
    auto& zombie = eng::GameObject::Create("Zombie").AddComponent<Kelvane::ZombieBehaviour>();
    test::EventRecorder<Kelvane::ZombieBehaviour*> blows{Events::PlayerZombieHit};
    player.OnZombieHit(zombie);
    EXPECT_EQ(player.GetCurrentHP(), 95);
    ASSERT_EQ(blows.count(), 1u);
    EXPECT_EQ(std::get<0>(blows.raises[0]), &zombie);
}

// A grenade kills outright within 2 units, whatever the health, and does nothing from 2 on.
TEST_F(PlayerHealth, AGrenadeKillsOnlyWithinTwoUnits) {
    PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    const Vector3 feet = player.transform().position();
    auto& grenade = eng::GameObject::Create("Grenade").AddComponent<Grenade>();
    test::EventRecorder<> changes{Events::PlayerChangedHP};
    grenade.transform().SetPosition(feet + Vector3{2.0f, 0, 0});
    player.OnGrenadeHit(grenade);
    EXPECT_TRUE(player.IsAlive());
    grenade.transform().SetPosition(feet + Vector3{0, 0, 1.9f});
    player.OnGrenadeHit(grenade);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_EQ(player.GetCurrentHP(), 100);
    EXPECT_EQ(changes.count(), 0u);
}

TEST_F(PlayerHealth, WalkingIntoWaterFailsTheLevelAndLeavesHealthAlone) {
    PlayerBehaviour& player = ArmedPlayer();
    eng::BoxCollider& water = test::MakeBox("Pool", {0, 0.5f, 3}, {4, 1, 2});
    water.SetIsTrigger(true);
    water.gameObject().SetTag("Water");
    eng::LogCapture log;
    Kelvane::InputController::SetVerticalMovement(1);
    ASSERT_TRUE(tw.StepUntil([] { return GamaManager::LevelFailFlag; }, 100));
    EXPECT_TRUE(log.Contains("your Level is Fail   :"));
    EXPECT_EQ(player.GetCurrentHP(), 100);
    EXPECT_TRUE(player.IsAlive());
}

// Getting in hides the weapon and makes the capsule a ghost; getting out shows the weapon and the
// capsule collides again two physics steps later.
TEST_F(PlayerHealth, GettingInAndOutOfAVehicle) {
    PlayerBehaviour& player = ArmedPlayer();
    auto& controller = *player.GetComponent<eng::CharacterController>();
    auto& animator = *player.GetComponent<eng::Animator>();
    eng::GameObject& weapon = player.CurrentWeaponBehaviour()->gameObject();
    Events::PlayerGetInVehicle.Call();
    EXPECT_TRUE(animator.GetBool("InVehicle"));
    EXPECT_FALSE(weapon.activeSelf());
    EXPECT_FALSE(controller.detectCollisions());
    Events::PlayerGetOutVehicle.Call();
    EXPECT_FALSE(animator.GetBool("InVehicle"));
    EXPECT_TRUE(weapon.activeSelf());
    ASSERT_EQ(eng::Time::fixedDeltaTime(), kDt);
    tw.Step();
    EXPECT_FALSE(controller.detectCollisions()) << "one physics step after getting out";
    EXPECT_TRUE(tw.StepUntil([&] { return controller.detectCollisions(); }, 2));
}

}  // namespace
