#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/ZombieBehaviour.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

bool Finite(eng::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The yard as shipped, left to run on its own for three seconds: the soldiers, zombies and the
// helicopter wake from their prefabs without a complaint, the bodies stay on the ground, the
// patrols walk and the helicopter flies.
TEST(EnemyYard, RunsOnItsOwnWithBodiesOnTheGroundAndPatrolsWalking) {
    test::TempPrefs prefs;
    test::TestWorld tw{1.0f / 60.0f};
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    Kelvane::RegisterGameTypes();
    eng::Random::InitState(1);
    {
        eng::LogCapture log;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
        const char* soldierNames[] = {"Soldier Patrol A", "Soldier Patrol B", "Guard North",
                                      "Guard Container", "Guard East"};
        const char* zombieNames[] = {"Zombie 1", "Zombie 2", "Zombie 3", "Zombie 4"};
        std::vector<eng::Transform*> bodies;
        for (const char* name : soldierNames) {
            eng::GameObject* soldier = eng::GameObject::Find(name);
            ASSERT_TRUE(soldier && soldier->GetComponent<Kelvane::EnemyBehaviour>()) << name;
            bodies.push_back(&soldier->transform());
        }
        for (const char* name : zombieNames) {
            eng::GameObject* zombie = eng::GameObject::Find(name);
            ASSERT_TRUE(zombie && zombie->GetComponent<Kelvane::ZombieBehaviour>()) << name;
            bodies.push_back(&zombie->transform());
        }
        eng::GameObject* helicopter = eng::GameObject::Find("Helicopter");
        ASSERT_TRUE(helicopter && helicopter->GetComponent<Kelvane::Helicopter>());
        const eng::Vector3 patrolStart = bodies[0]->position();
        const eng::Vector3 helicopterStart = helicopter->transform().position();

        for (int second = 0; second < 3; ++second) {
            tw.Step(60);
            for (const eng::Transform* body : bodies) {
                const eng::Vector3 at = body->position();
                ASSERT_TRUE(Finite(at)) << body->gameObject().name();
                EXPECT_GT(at.y, -0.2f) << body->gameObject().name() << " sank below the floor";
                EXPECT_LT(at.y, 0.5f) << body->gameObject().name() << " floats";
            }
        }
        EXPECT_GT((bodies[0]->position() - patrolStart).magnitude(), 1.0f) << "the patrol walks";
        EXPECT_GT((helicopter->transform().position() - helicopterStart).magnitude(), 5.0f);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(eng::LogLevel::Exception), 0u);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
    }
    eng::Content::SetRoot(previousRoot);
}

}  // namespace
