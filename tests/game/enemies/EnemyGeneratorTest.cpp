#include <gtest/gtest.h>

#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBullet.h"
#include "support/EnemyScene.h"
#include "support/EventRecorder.h"

namespace {

using Kelvane::EnemyBehaviour;
using Kelvane::EnemyGenerator;
using Zorvik::Events;

struct SpawnPoint {
    eng::Vector3 feet;
    float yaw;
};

const std::vector<SpawnPoint> kFirstWave = {{{-6, 0, 6}, 90}, {{-6, 0, 12}, 45}};
const std::vector<SpawnPoint> kSecondWave = {{{6, 0, 4}, -90}, {{6, 0, 9}, 180}, {{6, 0, 14}, 0}};

/// A generator of the shipped soldier prefab with two waves (two soldiers in the west, then three
/// in the east) on the nav-meshed ground, and no player: the soldiers stand where they appear.
class EnemyGeneratorWaves : public test::EnemyScene {
protected:
    EnemyGeneratorWaves() {
        Bake();
        eng::GameObject& shot = eng::GameObject::Create("Shot");
        shot.SetActive(false);
        bullet = &shot.AddComponent<Kelvane::PlayerBullet>();
        bullet->damage = 500;
        generator = &eng::GameObject::Create("Enemy Generator").AddComponent<EnemyGenerator>();
        generator->generationWaves = {Wave(kFirstWave), Wave(kSecondWave)};
    }

    EnemyGenerator::GenerationWave Wave(const std::vector<SpawnPoint>& points) {
        EnemyGenerator::GenerationWave wave;
        wave.enemyTemplate = &Template("Enemies/Soldier");
        for (const SpawnPoint& point : points) {
            eng::GameObject& marker = eng::GameObject::Create("Spawn Point");
            marker.transform().SetPositionAndRotation(point.feet, eng::Quaternion::Euler(0, point.yaw, 0));
            wave.spawnPoints.push_back(eng::Ref<eng::Transform>(&marker.transform()));
        }
        return wave;
    }

    /// The soldiers made so far, in the order of their first frames.
    EnemyBehaviour& Created(std::size_t index) { return *std::get<0>(created.raises.at(index)); }

    /// The soldiers created from `first` on stand one at each point, facing its way.
    void ExpectOneAtEachPoint(std::size_t first, const std::vector<SpawnPoint>& points) {
        ASSERT_EQ(created.count(), first + points.size());
        for (const SpawnPoint& point : points) {
            int standing = 0;
            for (std::size_t i = first; i < created.count(); ++i) {
                const eng::Transform& body = Created(i).transform();
                const eng::Vector3 facing = eng::Quaternion::Euler(0, point.yaw, 0) * eng::Vector3::forward;
                if (eng::Vector3::Distance(body.position(), point.feet) < 0.1f &&
                    eng::Vector3::Angle(body.forward(), facing) < 1)
                    ++standing;
            }
            EXPECT_EQ(standing, 1) << "at " << point.feet.x << ", " << point.feet.z;
        }
    }

    void Kill(EnemyBehaviour& soldier) { soldier.OnBulletHit(*bullet, 1); }

    test::EventRecorder<EnemyBehaviour*> created{Events::EnemyCreated};
    Kelvane::PlayerBullet* bullet = nullptr;
    EnemyGenerator* generator = nullptr;
};

TEST_F(EnemyGeneratorWaves, TheSecondWaveComesOnceWhenTheFirstIsDeadAndNothingFollowsTheLast) {
    tw.Step(2);
    ExpectOneAtEachPoint(0, kFirstWave);
    EXPECT_EQ(generator->AliveEnemies(), 2);

    // One of two dead, and a second bullet into the corpse: the wave is not over.
    Kill(Created(0));
    Kill(Created(0));
    tw.Step(5);
    EXPECT_EQ(created.count(), 2u);
    EXPECT_EQ(generator->CurrentWaveIndex(), 0);
    EXPECT_EQ(generator->AliveEnemies(), 1);

    Kill(Created(1));
    tw.Step(5);
    ExpectOneAtEachPoint(2, kSecondWave);
    EXPECT_EQ(generator->CurrentWaveIndex(), 1);
    EXPECT_EQ(generator->AliveEnemies(), 3);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(Created(i).IsAlive());

    for (std::size_t i = 2; i < 5; ++i) Kill(Created(i));
    tw.Step(30);
    EXPECT_EQ(created.count(), 5u);
    EXPECT_EQ(generator->CurrentWaveIndex(), 2);
    EXPECT_EQ(generator->AliveEnemies(), 0);
}

TEST_F(EnemyGeneratorWaves, AnySoldierThatDiesCountsTowardTheWaveSpawnedOrNot) {
    EnemyBehaviour& guard = Soldier({0, 0, -10});
    tw.Step(2);
    ASSERT_EQ(created.count(), 3u);  // the guard and the first wave
    std::vector<EnemyBehaviour*> firstWave;
    for (std::size_t i = 0; i < created.count(); ++i)
        if (&Created(i) != &guard)
            firstWave.push_back(&Created(i));
    ASSERT_EQ(firstWave.size(), 2u);

    Kill(guard);
    Kill(*firstWave[0]);
    tw.Step(5);
    // Two deaths end a wave of two, though one of its soldiers still stands.
    EXPECT_TRUE(firstWave[1]->IsAlive());
    ExpectOneAtEachPoint(3, kSecondWave);
    EXPECT_EQ(generator->CurrentWaveIndex(), 1);
}

}  // namespace
