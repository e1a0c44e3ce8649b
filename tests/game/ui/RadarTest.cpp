#include "game/ui/hud/Radar.h"

#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/core/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManagerAirport.h"
#include "game/missions/GamaManagerSand.h"
#include "game/missions/GamaManagerWar.h"
#include "game/missions/ProgressKeys.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"
#include "game/ui/hud/EnemyRadarableObject.h"
#include "game/ui/hud/ZombieRadarableObject.h"
#include "support/PlayerScene.h"

namespace {

using Kelvane::EnemyBehaviour;
using Kelvane::EnemyRadarableObject;
using Kelvane::ZombieBehaviour;
using Kelvane::ZombieRadarableObject;
using Kelvane::UI::Radar;
using Kelvane::UI::RadarableObject;
using Zorvik::Events;

class RadarTest : public test::PlayerScene {
protected:
    RadarTest() {
        ResetCounters();
        marker_ = &RectImage("Marker", 20);
    }
    ~RadarTest() override { ResetCounters(); }

    static void ResetCounters() {
        SocureCount::cont = SocureCountA::contA = 0;
        GamaManager::countG = GamaManagerSand::countS = GamaManagerWar::countW = GamaManagerAirport::countA =
            0;
        GamaManagerAirport::LevelCompletA = GamaManagerAirport::LevelFailA = false;
    }

    static eng::GameObject& RectImage(const char* name, float size) {
        eng::GameObject& object = eng::GameObject::Create(name, true);
        object.rectTransform()->SetSizeDelta({size, size});
        object.AddComponent<eng::Image>();
        return object;
    }

    /// A radar of half height 100 showing 50 world units at its rim.
    Radar& MakeRadar() {
        eng::GameObject& picture = RectImage("RadarImage", 200);
        eng::GameObject& object = eng::GameObject::Create("Radar", true);
        object.SetActive(false);
        Radar& radar = object.AddComponent<Radar>();
        radar.radarImg = picture.GetComponent<eng::Image>();
        object.SetActive(true);
        return radar;
    }

    /// A tracked object with behaviour B and marker component M, woken after its template is set.
    template <class B, class M>
    M& Tracked(eng::Vector3 position) {
        eng::GameObject& object = eng::GameObject::Create("Tracked");
        object.transform().SetPosition(position);
        object.SetActive(false);
        object.AddComponent<B>();
        M& marker = object.AddComponent<M>();
        marker.RadarableImageTemplate = marker_;
        object.SetActive(true);
        return marker;
    }
    EnemyRadarableObject& Soldier(eng::Vector3 position = {}) {
        return Tracked<EnemyBehaviour, EnemyRadarableObject>(position);
    }

    static eng::Vector3 MarkerPosition(const RadarableObject& tracked) {
        return tracked.MarkerObject()->transform().localPosition();
    }
    static void Kill(EnemyRadarableObject& soldier) {
        Events::EnemyKilled.Call(soldier.GetComponent<EnemyBehaviour>());
    }

    eng::GameObject* marker_;
};

TEST_F(RadarTest, MarkersFollowDistanceAndTurnWithThePlayersHeading) {
    Kelvane::PlayerBehaviour& player = SpawnPlayer();
    Radar& radar = MakeRadar();
    tw.Step();
    const eng::Vector3 feet = player.transform().position();
    RadarableObject& near = Soldier(feet + eng::Vector3{0, 0, 30});
    RadarableObject& far = Soldier(feet + eng::Vector3{0, 0, 80});
    tw.Step(2);
    ASSERT_EQ(radar.RadarableObjectCount(), 2u);
    ASSERT_TRUE(near.MarkerObject());
    EXPECT_EQ(near.MarkerObject()->transform().parent(), radar.radarImg->rectTransform());
    EXPECT_NEAR(MarkerPosition(near).x, 0, 1e-3f);
    EXPECT_NEAR(MarkerPosition(near).y, 54, 1e-2f);
    EXPECT_NEAR(MarkerPosition(far).x, 0, 1e-3f);
    EXPECT_NEAR(MarkerPosition(far).y, 90, 1e-3f);

    // Turned to the right, the soldier ahead is now on the player's left.
    player.transform().SetRotation(eng::Quaternion::Euler(0, 90, 0));
    tw.Step();
    ASSERT_NEAR(player.transform().eulerAngles().y, 90, 1e-2f);
    EXPECT_NEAR(MarkerPosition(near).x, -54, 1e-2f);
    EXPECT_NEAR(MarkerPosition(near).y, 0, 1e-2f);
}

TEST_F(RadarTest, EveryOwnSoldierKillCountsAndPaysAlsoWithoutARadar) {
    eng::LogCapture log;
    EnemyRadarableObject& first = Soldier();
    EnemyRadarableObject& second = Soldier();
    tw.Step();
    EXPECT_TRUE(log.Contains("No radar on the scene."));
    EXPECT_FALSE(first.MarkerObject());
    ProgressKeys::Set(ProgressKeys::Cash, 25);

    Kill(first);
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 85);
    for (int counter : {SocureCountA::contA, SocureCount::cont, GamaManager::countG, GamaManagerSand::countS,
                        GamaManagerWar::countW, GamaManagerAirport::countA})
        EXPECT_EQ(counter, 1);
    EXPECT_TRUE(log.Contains("ccccccccccccccccccccccccccccccccccccccc1"));

    // The second soldier's component counts only its own soldier's death.
    Kill(second);
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 145);
    EXPECT_EQ(SocureCountA::contA, 2);
    EXPECT_EQ(GamaManagerAirport::countA, 2);
}

TEST_F(RadarTest, AirportKillCountsRaiseTheWaveAndEndFlags) {
    EnemyRadarableObject& soldier = Soldier();
    tw.Step();
    struct Case {
        int before;
        bool complete;
        bool fail;
    };
    for (const Case c : {Case{88, true, false}, Case{89, false, false}, Case{95, false, true},
                         Case{0, false, false}, Case{1, true, false}, Case{19, true, false}}) {
        GamaManagerAirport::countA = c.before;
        GamaManagerAirport::LevelCompletA = GamaManagerAirport::LevelFailA = false;
        Kill(soldier);
        EXPECT_EQ(GamaManagerAirport::countA, c.before + 1);
        EXPECT_EQ(GamaManagerAirport::LevelCompletA, c.complete) << c.before;
        EXPECT_EQ(GamaManagerAirport::LevelFailA, c.fail) << c.before;
    }
}

TEST_F(RadarTest, KilledSoldiersAndZombiesLoseTheirMarkersAtOnce) {
    SpawnPlayer();
    Radar& radar = MakeRadar();
    EnemyRadarableObject& soldier = Soldier({5, 0, 5});
    EnemyRadarableObject& other = Soldier({-5, 0, 5});
    ZombieRadarableObject& zombie = Tracked<ZombieBehaviour, ZombieRadarableObject>({0, 0, -5});
    tw.Step(2);
    ASSERT_EQ(radar.RadarableObjectCount(), 3u);
    eng::GameObject* soldierMarker = soldier.MarkerObject();
    eng::GameObject* zombieMarker = zombie.MarkerObject();

    Kill(soldier);
    EXPECT_TRUE(soldierMarker->IsDestroyQueued());
    EXPECT_FALSE(soldier.MarkerObject());
    EXPECT_EQ(radar.RadarableObjectCount(), 2u);
    EXPECT_FALSE(other.MarkerObject()->IsDestroyQueued());
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 60);  // with a radar as without one

    // Another zombie's death leaves this zombie's marker.
    eng::GameObject& stranger = eng::GameObject::Create("Stranger");
    Events::ZobmieKilled.Call(&stranger.AddComponent<ZombieBehaviour>());
    EXPECT_FALSE(zombieMarker->IsDestroyQueued());
    Events::ZobmieKilled.Call(zombie.GetComponent<ZombieBehaviour>());
    EXPECT_TRUE(zombieMarker->IsDestroyQueued());
    EXPECT_EQ(radar.RadarableObjectCount(), 1u);
    tw.Step();
    EXPECT_EQ(SocureCount::cont, 1);
}

}  // namespace
