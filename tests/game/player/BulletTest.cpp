/*
 * Fires bullets at thin walls and bodies and checks what they hit, which decals they leave, how
 * long those last and when the bullet itself ends. A test usually builds a wall, fires through a
 * helper that configures the bullet before activating it, steps the world and then inspects the
 * wall's children or the recorded headshot events. Speeds and distances are chosen against the 20
 * ms frame, so expected positions and times can be worked out by hand. One test uses the shipped
 * bullet prefab and decal table instead, and two at the end check angle helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/ZombieDamagableHead.h"
#include "game/framework/events/Events.h"
#include "game/player/BulletDecals.h"
#include "game/player/CustomExtensions.h"
#include "game/player/PlayerBullet.h"
#include "support/EventRecorder.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;
using Kelvane::BulletDecals;
using Kelvane::PlayerBullet;

// Compares each axis separately, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Frames of 20 ms; bullets are fired along +Z from the origin.
class BulletTest : public testing::Test {
protected:
    BulletTest() { Kelvane::RegisterGameTypes(); }

    /// A bullet made the way a weapon makes one: its object comes into being at the muzzle.
    static eng::Ref<PlayerBullet> Fire(float speed, float lifeTime, BulletDecals* decals = nullptr,
                                       Vector3 muzzle = {0, 0, 0}) {
        eng::GameObject& object = eng::GameObject::Create("Bullet");
        // Switched off before the component is added, so the bullet does not wake until its
        // position, speed, lifetime and decal table are all set. Activating it last makes the
        // muzzle the start of its flight.
        object.SetActive(false);
        object.transform().SetPosition(muzzle);
        auto& bullet = object.AddComponent<PlayerBullet>();
        bullet.speed = speed;
        bullet.lifeTime = lifeTime;
        bullet.hitLayers = eng::Physics::DefaultRaycastLayers;
        bullet.decals = decals;
        object.SetActive(true);
        // A Ref turns false once its bullet is destroyed, and the tests use that to see the flight
        // end.
        return &bullet;
    }

    /// A wall across the flight line, 2 cm thick, its front face at z = `front`.
    static eng::BoxCollider& Wall(const std::string& name, float front, const std::string& material = "") {
        // The box is placed by its centre, half a thickness behind the face: a front of 10 gives a
        // centre of 10.01 and a wall from 10 to 10.02.
        eng::BoxCollider& wall = test::MakeBox(name, {0, 0, front + 0.01f}, {4, 4, 0.02f});
        if (!material.empty())
            wall.SetSharedMaterial(std::make_shared<eng::PhysicMaterial>(material, 0.6f, 0));
        return wall;
    }

    static std::vector<std::string> ChildNames(const eng::Transform& parent) {
        std::vector<std::string> names;
        for (const eng::Transform* child : parent.children()) names.push_back(child->gameObject().name());
        return names;
    }

    /// Concrete leaves a hole and a dust puff (a particle effect of 0.5 s), metal a scratch.
    BulletDecals& ConcreteAndMetal() {
        // Templates are parked 100 m below the flight line, out of the way of bullets. The order
        // of the table matters, since a surface matching several entries gets their decals in that
        // order, metal before concrete.
        eng::GameObject& table = eng::GameObject::Create("Decals");
        auto& decals = table.AddComponent<BulletDecals>();
        auto templ = [](const char* name) -> eng::GameObject& {
            eng::GameObject& t = eng::GameObject::Create(name);
            t.transform().SetPosition({0, -100, 0});
            return t;
        };
        eng::GameObject& puff = templ("Puff");
        // This duration, not the table's own time, decides when the placed puff disappears.
        puff.AddComponent<eng::ParticleSystem>().SetDuration(0.5f);
        decals.decalProperties = {
            {"metal", eng::PhysicMaterial("Metal", 0.6f, 0), {&templ("Scratch")}},
            {"concrete", eng::PhysicMaterial("Concrete", 0.6f, 0), {&templ("Hole"), &puff}},
        };
        return decals;
    }

    test::TestWorld tw{0.02f};
};

TEST_F(BulletTest, AThinWallWithinOneFramesTravelIsHitNotCrossed) {
    // 1000 m/s covers 20 m a frame: the 2 cm wall at 10 m lies inside the first stretch.
    eng::BoxCollider& wall = Wall("Wall", 10, "Concrete");
    test::EventRecorder<> headshots{Zorvik::Events::EnemyHeadshot};
    wall.gameObject().AddComponent<Kelvane::EnemyDamagableHead>();
    eng::Ref<PlayerBullet> bullet = Fire(1000, 5, &ConcreteAndMetal());
    // Proves the bullet existed, so that its absence after the step means it was used up by the
    // hit.
    ASSERT_TRUE(bullet);
    tw.Step(1);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(headshots.count(), 1u);
    ASSERT_EQ(wall.transform().childCount(), 2u);
    const eng::Transform& hole = *wall.transform().GetChild(0);
    ExpectNear(hole.position(), {0, 0, 10});
    // The decal's up axis points back at the shooter, along the normal of the wall's front face.
    ExpectNear(hole.rotation() * Vector3::up, {0, 0, -1});
    // Another second of frames shows that the single hit is not reported again.
    tw.Step(50);
    EXPECT_EQ(headshots.count(), 1u);
}

TEST_F(BulletTest, DecalsFollowTheSurfaceMaterialByName) {
    struct Case {
        const char* material;  // "" for a collider without a material
        std::vector<std::string> decals;
    };
    const Case cases[] = {
        {"Concrete", {"Hole(Clone)", "Puff(Clone)"}},
        {"Concrete (Instance)", {"Hole(Clone)", "Puff(Clone)"}},  // a per-object copy keeps matching
        {"Metal", {"Scratch(Clone)"}},
        {"MetalConcrete", {"Scratch(Clone)", "Hole(Clone)", "Puff(Clone)"}},  // every match places
        {"concrete", {}},                                                     // the test is case-sensitive
        {"Wood", {}},
        {"", {}},
    };
    BulletDecals& decals = ConcreteAndMetal();
    for (const Case& c : cases) {
        eng::BoxCollider& wall = Wall("Wall", 10, c.material);
        Fire(1000, 5, &decals);
        tw.Step(2);
        EXPECT_EQ(ChildNames(wall.transform()), c.decals) << c.material;
        // The old wall has to be gone before the next shot, or it would stop the bullet and carry
        // its decals into the next comparison; the step lets the destruction take effect.
        eng::Destroy(wall.gameObject());
        tw.Step(1);
    }
}

TEST_F(BulletTest, DecalsLastTheirEffectOrTheTablesTime) {
    eng::BoxCollider& wall = Wall("Wall", 10, "Concrete");
    Fire(1000, 5, &ConcreteAndMetal());
    tw.Step(2);
    ASSERT_EQ(wall.transform().childCount(), 2u);
    tw.Step(30);  // 0.6 s: the puff's effect is over, the hole stays
    EXPECT_EQ(ChildNames(wall.transform()), std::vector<std::string>{"Hole(Clone)"});
    tw.Step(340);  // 7.4 s after the hit
    EXPECT_EQ(wall.transform().childCount(), 1u);
    // Brackets the hole's lifetime: it is still there after 372 frames (7.44 s) and gone after 382
    // (7.64 s).
    tw.Step(10);
    EXPECT_EQ(wall.transform().childCount(), 0u);
}

// At 20 m per frame both walls lie in the first stretch. Each wall carries a different kind of
// head, so the event raised tells which one was struck.
TEST_F(BulletTest, OfTwoCollidersOnOneStretchOnlyTheNearerIsHit) {
    test::EventRecorder<> soldierHeads{Zorvik::Events::EnemyHeadshot};
    test::EventRecorder<> zombieHeads{Zorvik::Events::ZombieHeadshot};
    Wall("Near", 6).gameObject().AddComponent<Kelvane::ZombieDamagableHead>();
    Wall("Far", 9).gameObject().AddComponent<Kelvane::EnemyDamagableHead>();
    Fire(1000, 5);
    tw.Step(10);
    EXPECT_EQ(zombieHeads.count(), 1u);
    EXPECT_EQ(soldierHeads.count(), 0u);
}

TEST_F(BulletTest, ASoldiersPartTakesTheHitBeforeAZombiesOnTheSameObject) {
    test::EventRecorder<> soldierHeads{Zorvik::Events::EnemyHeadshot};
    test::EventRecorder<> zombieHeads{Zorvik::Events::ZombieHeadshot};
    eng::GameObject& both = Wall("Both", 6).gameObject();
    // The zombie part is added first, so the soldier's precedence cannot come from the order of
    // the components.
    both.AddComponent<Kelvane::ZombieDamagableHead>();
    both.AddComponent<Kelvane::EnemyDamagableHead>();
    Fire(1000, 5);
    tw.Step(3);
    EXPECT_EQ(soldierHeads.count(), 1u);
    EXPECT_EQ(zombieHeads.count(), 0u);
}

TEST_F(BulletTest, ABulletThatHitsNothingEndsAfterItsLifetime) {
    eng::Ref<PlayerBullet> bullet = Fire(100, 2);
    // At 100 m/s a frame covers 2 m, so 99 frames give 198 m. Two more bring the flight to 2.02 s,
    // past the lifetime of 2 s.
    tw.Step(99);  // 1.98 s of flight
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->transform().position().z, 198, 1e-2f);
    tw.Step(2);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, TheFlightIsMeasuredFromTheMuzzleNotSummedFromFrames) {
    eng::Ref<PlayerBullet> bullet = Fire(100, 5, nullptr, {1, 2, 3});
    bullet->transform().SetPosition({50, 50, 50});  // wherever it is, the next frame puts it on its line
    tw.Step(10);
    // Ten frames are 0.2 s, or 20 m, which puts the bullet at z = 23. The displaced position
    // leaves no trace because each frame computes the place from muzzle and flight time.
    ExpectNear(bullet->transform().position(), {1, 2, 3 + 100 * 0.2f});
}

TEST_F(BulletTest, AHitBodyIsPushedAlongTheFlightLine) {
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 8});
    // Without gravity the ball stays on the flight line and gains speed only from the hit.
    ball.SetUseGravity(false);
    Fire(1000, 5);
    tw.Step(4);
    EXPECT_GT(ball.velocity().z, 0.5f);
    EXPECT_NEAR(ball.velocity().x, 0, 1e-3f);
}

TEST_F(BulletTest, TheShippedPlayerBulletMarksConcreteFromTheShippedTable) {
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    std::vector<eng::ContentProblem> problems;
    const eng::GameObject* shot = eng::PrefabStore::Of(tw.world()).Get("Bullets/PlayerBullet", problems).root;
    // Stops here when the prefab is missing, since the pointer is dereferenced below.
    ASSERT_NE(shot, nullptr);
    eng::BoxCollider& wall = Wall("Wall", 3, "Concrete");
    eng::Ref<PlayerBullet> bullet =
        eng::Instantiate(*shot, {0, 0, 0}, eng::Quaternion::identity).GetComponent<PlayerBullet>();
    ASSERT_TRUE(bullet);
    // Ends as soon as the bullet is gone, so the decals are read right after the hit, before their
    // time can run out.
    tw.StepUntil([&] { return !bullet; }, 10);
    EXPECT_EQ(ChildNames(wall.transform()),
              (std::vector<std::string>{"HoleConcrete(Clone)", "PuffConcrete(Clone)"}));
}

// Whole turns are removed until the angle fits the half turn on either side of zero: 350 - 360 =
// -10, and 720 loses two turns. The upper end belongs to the range, so 540 becomes 180 and not
// -180.
TEST(CustomExtensions, WrapAngle) {
    const std::pair<float, float> cases[] = {{350, -10}, {180, 180}, {540, 180},
                                             {-90, -90}, {0, 0},     {720, 0}};
    for (auto [angle, wrapped] : cases)
        EXPECT_FLOAT_EQ(Kelvane::CustomExtensions::WrapAngle(angle), wrapped) << angle;
}

TEST(CustomExtensions, AnulateRotationExceptYKeepsTheHeading) {
    test::TestWorld tw;
    eng::Transform& t = eng::GameObject::Create("Bar").transform();
    // Pitch and roll are both non-zero, with opposite signs, so leaving either in place would fail
    // the check; only the heading of 70 may remain.
    t.SetEulerAngles({25, 70, -40});
    Kelvane::CustomExtensions::AnulateRotationExceptY(t);
    ExpectNear(t.eulerAngles(), {0, 70, 0});
}

}  // namespace
