#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/framework/ui/CanvasManager.h"
#include "game/missions/ProgressKeys.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"
#include "game/player/EnemyBullet.h"
#include "game/player/WeaponPickUp.h"
#include "game/ui/hud/EnemyHeadshot.h"
#include "game/ui/hud/PlayerBulletsCount.h"
#include "game/ui/hud/PlayerCrosshair.h"
#include "game/ui/hud/PlayerHP.h"
#include "game/ui/hud/PlayerHitMarker.h"
#include "support/PlayerScene.h"

namespace {

using namespace Kelvane::UI;
using Zorvik::Events;

class CombatHud : public test::PlayerScene {
protected:
    CombatHud() {
        hud_.SetActive(false);
        SocureCount::headshot = SocureCountA::headshotA = 0;
    }
    ~CombatHud() override { SocureCount::headshot = SocureCountA::headshotA = 0; }

    static eng::GameObject& Element(const char* name, eng::Transform& parent) {
        eng::GameObject& object = eng::GameObject::Create(name, true);
        object.transform().SetParent(&parent, false);
        return object;
    }
    eng::Image& Picture(const char* name, eng::Transform& parent) {
        return Element(name, parent).AddComponent<eng::Image>();
    }
    /// A panel of type P on the HUD; the HUD wakes with Wake().
    template <class P>
    P& Panel() {
        return Element("Panel", hud_.transform()).AddComponent<P>();
    }
    void Wake() {
        hud_.AddComponent<Zorvik::UI::CanvasManager>();
        hud_.SetActive(true);
        Events::SceneLoaded.Call();
        tw.Step();
    }
    static bool Shown(const Zorvik::UI::CanvasElement& panel) { return panel.gameObject().activeSelf(); }

    eng::GameObject& hud_ = eng::GameObject::Create("HUD", true);
};

TEST_F(CombatHud, HealthBarIsFilledToThePlayersShareOfHealth) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    PlayerHP& hp = Panel<PlayerHP>();
    hp.healthBar = &Picture("Bar", hp.transform());
    Wake();
    ASSERT_TRUE(Shown(hp));
    player.DecreaseHP(65);
    EXPECT_FLOAT_EQ(hp.healthBar->fillAmount(), 0.35f);
    player.DecreaseHP(35);
    EXPECT_FLOAT_EQ(hp.healthBar->fillAmount(), 0);
    tw.Step(2);
    EXPECT_FALSE(Shown(hp));  // the player died
}

TEST_F(CombatHud, CrosshairShowsTheEnemyCrosshairOnEnemiesAndStepsAsideWhenInTheWay) {
    PlayerCrosshair& crosshair = Panel<PlayerCrosshair>();
    crosshair.peacefulCrosshair = &Picture("Peaceful", crosshair.transform());
    crosshair.enemyCrosshair = &Picture("Enemy", crosshair.transform());
    Wake();
    eng::GameObject& zombie = eng::GameObject::Create("Zombie");
    zombie.AddComponent<Kelvane::ZombieBehaviour>();
    eng::GameObject& head = eng::GameObject::Create("Head");
    head.transform().SetParent(&zombie.transform());
    eng::GameObject& soldier = eng::GameObject::Create("Soldier");
    soldier.AddComponent<Kelvane::EnemyBehaviour>();
    eng::GameObject& wall = eng::GameObject::Create("Wall");

    enum Shows { None, Peaceful, Enemy };
    struct Case {
        const char* what;
        bool whileRunning;
        AimState state;
        Shows shows;
    };
    const Case cases[] = {
        {"scope aimed",
         true,
         {.aiming = true, .firstPersonScope = true, .hitObject = &head.transform()},
         None},
        {"third person at a zombie", true, {.aiming = true, .hitObject = &head.transform()}, Enemy},
        {"at a soldier", true, {.hitObject = &soldier.transform()}, Enemy},
        {"at a wall", true, {.hitObject = &wall.transform()}, Peaceful},
        {"at nothing, scope not raised", true, {.firstPersonScope = true}, Peaceful},
        {"running, shown while running", true, {.running = true}, Peaceful},
        {"running, hidden while running", false, {.running = true}, None},
        {"unarmed", true, {.unarmed = true}, None},
        {"throwing", true, {.throwingGrenade = true}, None},
        {"driving", true, {.drivingVehicle = true, .hitObject = &soldier.transform()}, None},
    };
    for (const Case& c : cases) {
        crosshair.showCrosshairWhileRunning = c.whileRunning;
        crosshair.UpdateAim(c.state);
        EXPECT_EQ(crosshair.peacefulCrosshair->enabled(), c.shows == Peaceful) << c.what;
        EXPECT_EQ(crosshair.enemyCrosshair->enabled(), c.shows == Enemy) << c.what;
    }
}

// The panel reads the player itself every frame: the player's aim ray on a zombie's body part turns
// the crosshair red, and raising a first-person scope takes both pictures away.
TEST_F(CombatHud, TheCrosshairFollowsThePlayersOwnAimRay) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer();
    MakeCamera({0, 1.5f, -2}, {0, 0, 1});
    PlayerCrosshair& crosshair = Panel<PlayerCrosshair>();
    crosshair.peacefulCrosshair = &Picture("Peaceful", crosshair.transform());
    crosshair.enemyCrosshair = &Picture("Enemy", crosshair.transform());
    Wake();
    const auto shows = [&](bool peaceful, bool enemy) {
        tw.Step(2);
        return crosshair.peacefulCrosshair->enabled() == peaceful &&
               crosshair.enemyCrosshair->enabled() == enemy;
    };
    EXPECT_TRUE(shows(true, false)) << "aim on nothing";

    eng::GameObject& zombie = eng::GameObject::Create("Zombie");
    zombie.SetActive(false);
    zombie.AddComponent<Kelvane::ZombieBehaviour>().SetEnabled(false);  // a target, not a fighter
    zombie.SetActive(true);
    zombie.transform().SetPosition({0, 1.5f, 10});
    eng::GameObject& body = eng::GameObject::Create("Body");
    body.transform().SetParent(&zombie.transform(), false);
    body.AddComponent<eng::BoxCollider>().SetSize({3, 3, 1});
    EXPECT_TRUE(shows(false, true)) << "aim on the zombie";

    eng::GameObject& holder = eng::GameObject::Create("WeaponParent");
    Kelvane::PlayerWeapon& sniper = LyingWeapon("Sniper", {0, 0.5f, 3}, player);
    sniper.ScopeSettings.WeaponParent = &holder.transform();
    tw.Step();
    sniper.GetComponent<Kelvane::WeaponPickUp>()->PickUpWeapon(player);
    ASSERT_TRUE(tw.StepUntil(
        [&] { return player.CurrentWeaponBehaviour() == &sniper && !player.IsSwapingWeapon(); }, 100));
    EXPECT_TRUE(shows(false, true)) << "the scoped rifle held low";
    Zorvik::Events::AimActivateRequested.Call();
    ASSERT_TRUE(player.IsAiming());
    EXPECT_TRUE(shows(false, false)) << "through the scope";
}

TEST_F(CombatHud, HitMarkersPointTowardsTheAttackerForOneSecond) {
    SpawnPlayer();
    PlayerHitMarker& layer = Panel<PlayerHitMarker>();
    eng::GameObject& arrow = Element("Arrow", hud_.transform());
    arrow.AddComponent<eng::Image>();
    layer.hitMarkerTemplate = &arrow;
    Wake();

    auto zombieAt = [](eng::Vector3 position) {
        eng::GameObject& zombie = eng::GameObject::Create("Zombie");
        zombie.transform().SetPosition(position);
        return &zombie.AddComponent<Kelvane::ZombieBehaviour>();
    };
    Events::PlayerZombieHit.Call(zombieAt({0, 0, -5}));
    Events::PlayerZombieHit.Call(zombieAt({-5, 0, 0}));
    eng::GameObject& shooter = eng::GameObject::Create("Shooter");
    shooter.transform().SetPosition({6, 1, 0});
    eng::GameObject& bulletObject = eng::GameObject::Create("Bullet");
    bulletObject.SetActive(false);
    auto& bullet = bulletObject.AddComponent<Kelvane::EnemyBullet>();
    bullet.SetMasterOfBullet(&shooter.transform());
    Events::PlayerBulletHit.Call(&bullet);

    ASSERT_EQ(layer.transform().childCount(), 3u);
    const float expected[] = {180, 90, 270};  // behind, left, right (as [0, 360))
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(layer.transform().GetChild(i)->localEulerAngles().z, expected[i], 0.05f) << i;
    tw.Step(45);
    EXPECT_EQ(layer.transform().childCount(), 3u);
    tw.Step(10);
    EXPECT_EQ(layer.transform().childCount(), 0u);
}

TEST_F(CombatHud, AmmunitionCounterReadsReserveThenMagazine) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer();
    PlayerBulletsCount& counter = Panel<PlayerBulletsCount>();
    counter.bulletsCountText = &Element("Count", counter.transform()).AddComponent<eng::Text>();
    Wake();
    EXPECT_FALSE(Shown(counter));  // scene load alone does not show it

    Kelvane::PlayerWeapon& weapon = *player.CurrentWeaponBehaviour();
    weapon.BulletsAmount = 90;
    weapon.BulletsInMag = 30;
    Events::PlayerShowWeapon.Call();
    EXPECT_TRUE(Shown(counter));
    EXPECT_EQ(counter.bulletsCountText->text(), "90/30");
    Events::FireRequested.Call();
    ASSERT_TRUE(tw.StepUntil([&] { return weapon.BulletsInMag < 30; }, 20));
    EXPECT_EQ(counter.bulletsCountText->text(), "90/29");

    Events::PlayerGetInVehicle.Call();
    tw.Step();
    EXPECT_FALSE(Shown(counter));
    player.SetCurrentWeaponBehaviour(nullptr);
    Events::PlayerGetOutVehicle.Call();
    tw.Step();
    EXPECT_FALSE(Shown(counter));
    player.SetCurrentWeaponBehaviour(&weapon);
    Events::PlayerGetOutVehicle.Call();
    EXPECT_TRUE(Shown(counter));
}

TEST_F(CombatHud, EveryHeadshotPaysAndRestartsTheNotice) {
    EnemyHeadshot& notice = Panel<EnemyHeadshot>();
    eng::GameObject& info = Element("Info", notice.transform());
    info.AddComponent<eng::Image>();
    notice.info = &info.AddComponent<Zorvik::Core::Base>();
    Wake();
    EXPECT_EQ(notice.info->GetFade(), 0);

    Events::EnemyHeadshot.Call();
    tw.Step(25);  // 0.5 s
    EXPECT_GT(notice.info->GetFade(), 0.9f);
    Events::ZombieHeadshot.Call();
    EXPECT_EQ(notice.info->GetFade(), 0);  // restarted from invisible
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 80);
    EXPECT_EQ(SocureCount::headshot, 2);
    EXPECT_EQ(SocureCountA::headshotA, 2);

    tw.Step(90);  // 1.8 s after the second: the first notice would be gone, this one holds
    EXPECT_GT(notice.info->GetFade(), 0.99f);
    tw.Step(13);  // 2.06 s
    EXPECT_GT(notice.info->GetFade(), 0.05f);
    tw.Step(5);  // 2.16 s
    EXPECT_EQ(notice.info->GetFade(), 0);
}

}  // namespace
