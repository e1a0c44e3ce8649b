#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBullet.h"
#include "support/EnemyScene.h"
#include "support/EventRecorder.h"

namespace {

using Kelvane::EnemyBehaviour;
using Zorvik::Events;

class EnemyDamage : public test::EnemyScene {
protected:
    EnemyDamage() {
        eng::GameObject& shot = eng::GameObject::Create("Shot");
        shot.SetActive(false);
        bullet = &shot.AddComponent<Kelvane::PlayerBullet>();
        bullet->damage = 25;
        Bake();
    }

    template <class Part>
    static Part& PartOf(EnemyBehaviour& soldier, const char* name) {
        return *soldier.transform().Find(name)->gameObject().template GetComponent<Part>();
    }

    Kelvane::PlayerBullet* bullet = nullptr;
};

TEST_F(EnemyDamage, BodyAndHeadPartsApplyTheirMultipliersAndOnlyTheHeadAnnouncesIt) {
    EnemyBehaviour& soldier = Soldier({0, 0, 5});
    tw.Step();
    test::EventRecorder<> headshots{Events::EnemyHeadshot};
    PartOf<Kelvane::EnemyDamagable>(soldier, "Body").OnBulletHit(*bullet);
    EXPECT_FLOAT_EQ(soldier.GetHP(), 75);
    EXPECT_EQ(headshots.count(), 0u);
    PartOf<Kelvane::EnemyDamagableHead>(soldier, "Head").OnBulletHit(*bullet);
    EXPECT_FLOAT_EQ(soldier.GetHP(), 0);
    EXPECT_EQ(headshots.count(), 1u);
    EXPECT_FALSE(soldier.IsAlive());
    // A dead soldier's head still announces every hit; nothing else changes.
    PartOf<Kelvane::EnemyDamagableHead>(soldier, "Head").OnBulletHit(*bullet);
    EXPECT_FLOAT_EQ(soldier.GetHP(), 0);
    EXPECT_EQ(headshots.count(), 2u);
}

TEST_F(EnemyDamage, DeathRaisesItsNoticesOnceInOrder) {
    EnemyBehaviour& soldier = Soldier({0, 0, 5});
    tw.Step();
    std::vector<std::string> order;
    struct Listener {
        std::vector<std::string>* order;
        void HpChanged() { order->push_back("hp"); }
        void Died() { order->push_back("died"); }
        void Killed(EnemyBehaviour*) { order->push_back("killed"); }
        void Headshot() { order->push_back("headshot"); }
    } listener{&order};
    soldier.onHpChanged += {&listener, &Listener::HpChanged};
    soldier.onDied += {&listener, &Listener::Died};
    Events::EnemyKilled += {&listener, &Listener::Killed};
    Events::EnemyHeadshot += {&listener, &Listener::Headshot};
    auto& head = PartOf<Kelvane::EnemyDamagableHead>(soldier, "Head");
    for (int i = 0; i < 3; ++i) head.OnBulletHit(*bullet);
    Events::EnemyKilled -= {&listener, &Listener::Killed};
    Events::EnemyHeadshot -= {&listener, &Listener::Headshot};
    EXPECT_EQ(order, (std::vector<std::string>{"hp", "headshot", "hp", "died", "killed", "headshot", "headshot"}));
}

TEST_F(EnemyDamage, TheCorpseAndItsDropsGoAfterTheDieTimeLeavingNoCallbacksBehind) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    EnemyBehaviour& soldier = Soldier({0, 0, 10}, 180);
    eng::Transform& gun = *soldier.transform().Find("Gun");
    soldier.DeathSettings.Items.push_back(eng::Ref<eng::Transform>(&gun));
    soldier.DeathSettings.EnemyDieTime = 1;
    ASSERT_TRUE(StepUntilState(soldier, "Attack", 3));
    tw.Step(3);  // shots fired: cool-downs and aim freezes pending
    const eng::ObjectHandle corpse = soldier.gameObject().Handle();
    const eng::ObjectHandle dropped = gun.gameObject().Handle();
    soldier.OnBulletHit(*bullet, 4);
    ASSERT_FALSE(soldier.IsAlive());
    EXPECT_EQ(gun.parent(), nullptr);
    tw.Step(45);
    EXPECT_NE(eng::Object::Resolve(corpse), nullptr);
    EXPECT_NE(eng::Object::Resolve(dropped), nullptr);
    tw.Step(10);
    EXPECT_EQ(eng::Object::Resolve(corpse), nullptr);
    EXPECT_EQ(eng::Object::Resolve(dropped), nullptr);
    eng::LogCapture log;
    player.Die();
    tw.Step(10);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
