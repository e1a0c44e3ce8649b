#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::CharacterController;
using eng::CollisionFlags;
using eng::Vector3;

constexpr float kDt = 0.02f;
constexpr float kSkin = 0.08f;
// The grounded player presses down this fast every frame, so that it follows the ground.
constexpr float kGroundPress = 50;

/// A 2 m tall controller of radius 0.5 whose feet are at its object's origin.
CharacterController& MakePlayer(const Vector3& feet) {
    eng::GameObject& player = eng::GameObject::Create("Player");
    player.transform().SetPosition(feet);
    auto& controller = player.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    return controller;
}

/// Moves a controller the way the player does: walking at `velocity`, pressed down while grounded
/// and falling under gravity otherwise, one Move per frame.
struct Walker {
    test::TestWorld& world;
    CharacterController& controller;
    float fallSpeed = 0;
    bool everSides = false;

    CollisionFlags Frame(const Vector3& velocity) {
        fallSpeed = controller.isGrounded() ? kGroundPress : fallSpeed + 9.81f * kDt;
        const CollisionFlags flags = controller.Move(Vector3{velocity.x, -fallSpeed, velocity.z} * kDt);
        everSides = everSides || eng::HasFlags(flags, CollisionFlags::Sides);
        world.Step();
        return flags;
    }
    void Frames(const Vector3& velocity, int count) {
        for (int i = 0; i < count; ++i) Frame(velocity);
    }
    Vector3 feet() const { return controller.transform().position(); }
};

/// A box whose top face rises from (0, 0, startZ) towards +Z at `degrees`.
void MakeRamp(float degrees, float startZ) {
    const float a = degrees * 3.14159265f / 180;
    const Vector3 along{0, std::sin(a), std::cos(a)};
    const Vector3 normal{0, std::cos(a), -std::sin(a)};
    eng::BoxCollider& ramp =
        test::MakeBox("Ramp", Vector3{0, 0, startZ} + along * 15 - normal * 0.5f, {10, 1, 30});
    ramp.transform().SetRotation(eng::Quaternion::Euler(-degrees, 0, 0));
}

enum class Floor { ThinBox, Mesh, Terrain };

/// A 40 × 40 floor around the origin whose top is at y = 0.
void MakeFloor(Floor kind) {
    switch (kind) {
        case Floor::ThinBox:
            test::MakeBox("Floor", {0, -0.025f, 0}, {40, 0.05f, 40});
            return;
        case Floor::Mesh:
            test::MakeMeshFloor("Floor");
            return;
        case Floor::Terrain:
            test::MakeTerrainFloor("Floor");
            return;
    }
}

const char* Name(Floor kind) {
    return kind == Floor::ThinBox ? "thin box" : kind == Floor::Mesh ? "mesh" : "terrain";
}

TEST(PhysicsCharacterController, ClimbsStairsUpToTheStepOffset) {
    struct Case {
        float riser;
        bool climbs;
    };
    for (const Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.6f, false}}) {
        test::TestWorld world;
        test::MakeGround();
        for (int i = 0; i < 5; ++i) {
            const float top = c.riser * static_cast<float>(i + 1);
            test::MakeBox("Step", {0, top / 2, 2.0f + 0.4f * static_cast<float>(i) + 5}, {4, top, 10});
        }
        Walker walker{world, MakePlayer({0, 0, 0})};
        walker.Frames({0, 0, 3}, 150);
        const std::string label = "riser " + std::to_string(c.riser);
        if (c.climbs) {
            EXPECT_NEAR(walker.feet().y, 5 * c.riser + kSkin, 0.01f) << label;
            EXPECT_GT(walker.feet().z, 4.0f) << label;
        } else {
            EXPECT_NEAR(walker.feet().y, kSkin, 0.01f) << label;
            EXPECT_LT(walker.feet().z, 1.5f) << label;
            EXPECT_TRUE(walker.everSides) << label;
        }
        EXPECT_TRUE(walker.controller.isGrounded()) << label;
    }
}

TEST(PhysicsCharacterController, WalksSlopesUpToTheLimitAndSlidesDownSteeperOnes) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
        const std::string label = std::to_string(c.degrees) + " degrees";
        {
            test::TestWorld world;
            test::MakeGround();
            MakeRamp(c.degrees, 2);
            Walker walker{world, MakePlayer({0, 0, 0})};
            walker.Frames({0, 0, 3}, 150);
            if (c.walkable)
                EXPECT_GT(walker.feet().y, 1.5f) << label;
            else
                EXPECT_LT(walker.feet().y, 0.5f) << label;
        }
        {
            // Put on the slope high up, pressed down only: stays put on a walkable slope, slides
            // down a steeper one.
            test::TestWorld world;
            test::MakeGround();
            MakeRamp(c.degrees, 2);
            const float a = c.degrees * 3.14159265f / 180;
            const Vector3 onSlope{0, 3 + 0.5f / std::cos(a) - 0.45f, 2 + 3 / std::tan(a)};
            Walker walker{world, MakePlayer(onSlope)};
            walker.Frames(Vector3::zero, 20);
            const Vector3 settled = walker.feet();
            walker.Frames(Vector3::zero, 50);
            if (c.walkable) {
                EXPECT_TRUE(walker.controller.isGrounded()) << label;
                EXPECT_NEAR(walker.feet().y, settled.y, 1e-4f) << label;
                EXPECT_NEAR(walker.feet().z, settled.z, 1e-4f) << label;
            } else {
                EXPECT_LT(walker.feet().y, settled.y - 1) << label;
                EXPECT_LT(walker.feet().z, settled.z) << label;
            }
        }
    }
}

TEST(PhysicsCharacterController, SlidesAlongWallsAndStopsUnderCeilings) {
    test::TestWorld world;
    test::MakeGround();
    test::MakeBox("Wall", {0, 2, 3.5f}, {20, 4, 1});
    Walker walker{world, MakePlayer({0, 0, 0})};
    walker.Frames({2, 0, 2}, 100);
    EXPECT_TRUE(walker.everSides);
    EXPECT_GT(walker.feet().x, 3.0f);
    EXPECT_NEAR(walker.feet().z, 3 - 0.5f - kSkin, 0.01f);
    EXPECT_TRUE(walker.controller.isGrounded());

    test::MakeBox("Ceiling", {10, 3, 0}, {4, 1, 4});
    CharacterController& jumper = MakePlayer({10, 0, 0});
    bool above = false;
    for (int i = 0; i < 20; ++i) {
        above = above || eng::HasFlags(jumper.Move({0, 0.1f, 0}), CollisionFlags::Above);
        world.Step();
    }
    EXPECT_TRUE(above);
    EXPECT_NEAR(jumper.transform().position().y + 2, 2.5f - kSkin, 0.01f);
    EXPECT_EQ(jumper.collisionFlags(), CollisionFlags::Above);
}

TEST(PhysicsCharacterController, CrouchesFreelyAndStandsUpOnlyWithHeadroom) {
    test::TestWorld world;
    test::MakeGround();
    test::MakeBox("Duct", {0, 2, 5}, {4, 1, 4});  // its underside is 1.5 m up
    Walker walker{world, MakePlayer({0, 0, 0})};
    walker.Frames(Vector3::zero, 3);
    CharacterController& player = walker.controller;
    // Standing, it cannot get under the duct.
    walker.Frames({0, 0, 3}, 50);
    EXPECT_LT(walker.feet().z, 3.0f);

    ASSERT_TRUE(player.Resize(1, {0, 0.5f, 0}));
    walker.Frames({0, 0, 3}, 50);
    EXPECT_GT(walker.feet().z, 4.0f);
    EXPECT_FALSE(player.Resize(2, {0, 1, 0}));
    EXPECT_FALSE(player.SetHeight(2));
    EXPECT_EQ(player.height(), 1.0f);
    EXPECT_EQ(player.center(), (Vector3{0, 0.5f, 0}));

    walker.Frames({0, 0, 3}, 50);
    EXPECT_GT(walker.feet().z, 8.0f);
    EXPECT_TRUE(player.Resize(2, {0, 1, 0}));
    EXPECT_EQ(player.height(), 2.0f);
    walker.Frames(Vector3::zero, 3);
    EXPECT_NEAR(walker.feet().y, kSkin, 0.01f);
}

TEST(PhysicsCharacterController, GroundedOnlyWhileStandingOnSomething) {
    test::TestWorld world;
    test::MakeBox("Ledge", {0, -0.5f, 0}, {4, 1, 4});
    test::MakeBox("Below", {0, -10.5f, 0}, {40, 1, 40});
    Walker walker{world, MakePlayer({0, 1, 0})};
    std::vector<bool> grounded;
    for (int i = 0; i < 60; ++i) {
        walker.Frame(i < 30 ? Vector3::zero : Vector3{0, 0, 5});
        grounded.push_back(walker.controller.isGrounded());
    }
    EXPECT_FALSE(grounded[0]);  // falling the first metre
    EXPECT_TRUE(grounded[29]);
    EXPECT_FALSE(grounded[59]);  // walked off the ledge, in the air
    EXPECT_LT(walker.feet().y, 0.0f);
    walker.Frames(Vector3::zero, 100);
    EXPECT_TRUE(walker.controller.isGrounded());
    EXPECT_NEAR(walker.feet().y, -10 + kSkin, 0.01f);
    EXPECT_LT(walker.controller.velocity().magnitude(), 1e-3f);
}

TEST(PhysicsCharacterController, LeavesWhatMovedIntoItsSkinAndRestsStillAtTheSkin) {
    test::TestWorld world;
    test::MakeGround();
    Walker walker{world, MakePlayer({0, kSkin, 0})};
    walker.Frames(Vector3::zero, 50);
    // Resting on the floor it stays a skin width above it, frame after frame.
    EXPECT_NEAR(walker.feet().y, kSkin, 1e-3f);
    // A wall moved up to within the skin, or into the capsule, pushes it out to the skin width.
    for (const float gap : {0.05f, -0.2f}) {
        SCOPED_TRACE(gap);
        const float wallFace = walker.feet().x + 0.5f + gap;
        eng::BoxCollider& wall = test::MakeBox("Wall", {wallFace + 0.5f, 1, 0}, {1, 2, 4});
        walker.controller.Move({0, 0, 0.01f});
        EXPECT_NEAR(wallFace - (walker.feet().x + 0.5f), kSkin, 0.005f);
        EXPECT_NEAR(walker.feet().y, kSkin, 0.005f);
        eng::Destroy(wall.gameObject());
        world.Step();
    }
}

TEST(PhysicsCharacterController, NeverFallsThroughAFloorWhenPressedOrFalling) {
    for (const Floor kind : {Floor::ThinBox, Floor::Mesh, Floor::Terrain}) {
        {
            test::TestWorld world;
            MakeFloor(kind);
            Walker walker{world, MakePlayer({0, 0.1f, 0})};
            walker.Frames(Vector3::zero, 10);
            const float rest = walker.feet().y;
            EXPECT_NEAR(rest, kSkin, 0.01f) << Name(kind);
            for (int i = 0; i < 600; ++i) {
                walker.Frame(i % 200 < 100 ? Vector3::zero : Vector3{3, 0, 1});
                ASSERT_TRUE(walker.controller.isGrounded()) << Name(kind) << " frame " << i;
                ASSERT_NEAR(walker.feet().y, rest, 1e-4f) << Name(kind) << " frame " << i;
            }
        }
        {
            test::TestWorld world;
            MakeFloor(kind);
            Walker walker{world, MakePlayer({0, 200, 0})};
            ASSERT_TRUE(world.StepUntil(
                [&] {
                    walker.Frame(Vector3::zero);
                    return walker.controller.isGrounded() || walker.feet().y < -1;
                },
                1000))
                << Name(kind);
            EXPECT_NEAR(walker.feet().y, kSkin, 0.01f) << Name(kind);
            walker.Frames(Vector3::zero, 10);
            EXPECT_NEAR(walker.feet().y, kSkin, 0.01f) << Name(kind);
        }
        {
            test::TestWorld world;
            MakeFloor(kind);
            CharacterController& player = MakePlayer({0, 300, 0});
            EXPECT_EQ(player.Move({0, -1000, 0}), CollisionFlags::Below) << Name(kind);
            EXPECT_NEAR(player.transform().position().y, kSkin, 0.01f) << Name(kind);
        }
    }
}

TEST(PhysicsCharacterController, StopsAtThinWallsAtAnySpeed) {
    for (const float speed : {5.0f, 100.0f, 2000.0f}) {
        test::TestWorld world;
        test::MakeGround();
        test::MakeBox("Wall", {0, 1, 5}, {10, 4, 0.05f});
        Walker walker{world, MakePlayer({0, 0, 0})};
        walker.Frames({0, 0, speed}, 100);
        EXPECT_NEAR(walker.feet().z, 5 - 0.025f - 0.5f - kSkin, 0.01f) << speed;
        walker.Frames({0, 0, -std::min(speed, 250.0f)}, 1);
        walker.Frames({0, 0, speed}, 3);
        EXPECT_LT(walker.feet().z, 5.0f) << speed;
    }
}

/// Counts the messages its object gets.
class Listener : public eng::Behaviour {
public:
    std::vector<std::string> triggers;
    std::vector<eng::ControllerColliderHit> hits;
    std::vector<std::string> collisions;

protected:
    void OnCollisionEnter(const eng::Collision& collision) override {
        collisions.push_back("Enter:" + collision.collider->gameObject().name());
    }
    void OnTriggerEnter(eng::Collider& other) override {
        triggers.push_back("Enter:" + other.gameObject().name());
    }
    void OnTriggerExit(eng::Collider& other) override {
        triggers.push_back("Exit:" + other.gameObject().name());
    }
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override { hits.push_back(hit); }
};

TEST(PhysicsCharacterController, EntersAndLeavesTriggers) {
    test::TestWorld world;
    test::MakeGround();
    eng::BoxCollider& zone = test::MakeBox("Zone", {0, 1, 4}, {4, 2, 1});
    zone.SetIsTrigger(true);
    auto& zoneLog = zone.gameObject().AddComponent<Listener>();
    Walker walker{world, MakePlayer({0, 0, 0})};
    auto& playerLog = walker.controller.gameObject().AddComponent<Listener>();
    walker.Frames({0, 0, 3}, 60);
    EXPECT_EQ(zoneLog.triggers, (std::vector<std::string>{"Enter:Player"}));
    EXPECT_EQ(playerLog.triggers, (std::vector<std::string>{"Enter:Zone"}));
    walker.Frames({0, 0, 3}, 60);
    EXPECT_EQ(zoneLog.triggers, (std::vector<std::string>{"Enter:Player", "Exit:Player"}));
    EXPECT_EQ(playerLog.triggers, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
    EXPECT_GT(walker.feet().z, 7.0f);  // a trigger does not stop it
}

TEST(PhysicsCharacterController, ReportsHitsAndNeitherPushesNorIsPushedByBodies) {
    test::TestWorld world;
    test::MakeGround();
    eng::BoxCollider& crate = test::MakeBox("Crate", {0, 0.5f, 3}, {1, 1, 1});
    eng::Rigidbody& body = crate.gameObject().AddComponent<eng::Rigidbody>();
    body.SetMass(5);
    world.Step(20);
    const Vector3 crateAt = crate.transform().position();
    Walker walker{world, MakePlayer({0, 0, 0})};
    auto& log = walker.controller.gameObject().AddComponent<Listener>();
    walker.Frames({0, 0, 3}, 50);
    EXPECT_NEAR(walker.feet().z, 3 - 0.5f - 0.5f - kSkin, 0.02f);
    EXPECT_LT(Vector3::Distance(crate.transform().position(), crateAt), 0.01f);
    const auto crateHit =
        std::find_if(log.hits.begin(), log.hits.end(),
                     [&](const eng::ControllerColliderHit& hit) { return hit.collider == &crate; });
    ASSERT_NE(crateHit, log.hits.end());
    EXPECT_EQ(crateHit->controller, &walker.controller);
    EXPECT_NEAR(crateHit->normal.z, -1, 1e-3f);
    EXPECT_NEAR(crateHit->moveDirection.z, 1, 1e-3f);
    EXPECT_NEAR(crateHit->point.z, 2.5f, 0.01f);
    EXPECT_EQ(crateHit->collider->attachedRigidbody(), &body);

    // A falling ball lands on its head and does not move it; with detectCollisions off it falls
    // through.
    const Vector3 standing = walker.feet();
    eng::Rigidbody& ball = test::MakeBall("Ball", standing + Vector3{0, 4, 0});
    walker.Frames(Vector3::zero, 40);
    EXPECT_GT(ball.position().y, standing.y + 2);
    EXPECT_LT(Vector3::Distance(walker.feet(), standing), 1e-4f);
    walker.controller.SetDetectCollisions(false);
    walker.Frames(Vector3::zero, 50);
    EXPECT_LT(ball.position().y, standing.y + 1);
}

// A body that runs into a standing controller (a car into a soldier) is stopped and both are told;
// a ghost controller lets it through and nobody is told.
TEST(PhysicsCharacterController, ABodyRunningIntoItReportsTheCollisionUnlessItIsAGhost) {
    for (const bool ghost : {false, true}) {
        test::TestWorld world;
        eng::Physics::SetGravity(Vector3::zero);
        CharacterController& standing = MakePlayer({0, 0, 0});
        standing.SetDetectCollisions(!ghost);
        auto& standingLog = standing.gameObject().AddComponent<Listener>();
        eng::Rigidbody& ball = test::MakeBall("Ball", {0, 1, -3});
        auto& ballLog = ball.gameObject().AddComponent<Listener>();
        ball.SetVelocity({0, 0, 6});
        world.Step(50);
        const std::vector<std::string> none;
        EXPECT_EQ(ballLog.collisions, ghost ? none : std::vector<std::string>{"Enter:Player"}) << ghost;
        EXPECT_EQ(standingLog.collisions, ghost ? none : std::vector<std::string>{"Enter:Ball"}) << ghost;
        if (ghost)
            EXPECT_GT(ball.position().z, 2.0f);
        else
            EXPECT_LT(ball.position().z, 0.0f);
        EXPECT_LT(Vector3::Distance(standing.transform().position(), Vector3::zero), 1e-4f);
    }
}

TEST(PhysicsCharacterController, CollidersOnItsChildrenFollowItsMoves) {
    test::TestWorld world;
    test::MakeGround();
    CharacterController& player = MakePlayer({0, 0.1f, 0});
    eng::BoxCollider& shield = test::MakeBox("Shield", {0, 1, 1}, {1, 1, 0.2f});
    shield.transform().SetParent(&player.transform());
    player.Move({0, -1, 0});
    player.Move({5, 0, 0});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({5, 1, 5}, Vector3::back, &hit));
    EXPECT_EQ(hit.collider, &shield);
}

TEST(PhysicsCharacterController, CollidersBesideItOnItsObjectFollowItsMoves) {
    test::TestWorld world;
    test::MakeGround();
    CharacterController& player = MakePlayer({0, 0.1f, 0});
    auto& pack = player.gameObject().AddComponent<eng::BoxCollider>();
    pack.SetCenter({0, 1, -3});
    player.Move({0, -1, 0});
    eng::Physics::SyncTransforms();
    player.Move({5, 0, 0});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({5, 1, -6}, Vector3::forward, &hit));
    EXPECT_EQ(hit.collider, &pack);
}

TEST(PhysicsCharacterController, RefusesBadInput) {
    test::TestWorld world;
    test::MakeGround();
    CharacterController& player = MakePlayer({0, 1, 0});
    eng::LogCapture log;
    const float nan = std::nanf("");
    EXPECT_EQ(player.Move({nan, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player.Move({0, INFINITY, 0}), CollisionFlags::None);
    EXPECT_EQ(player.transform().position(), (Vector3{0, 1, 0}));
    EXPECT_FALSE(player.Resize(nan, {0, 1, 0}));
    player.SetRadius(-1);
    player.SetSlopeLimit(120);
    player.SetSkinWidth(nan);
    EXPECT_EQ(log.Entries().size(), 6u);
    EXPECT_GT(player.radius(), 0.0f);
    EXPECT_EQ(player.slopeLimit(), 90.0f);
    EXPECT_TRUE(std::isfinite(player.skinWidth()));
    player.Move({0, -2, 0});
    EXPECT_TRUE(player.isGrounded());
    player.SetEnabled(false);
    EXPECT_EQ(player.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains("switched off"));
}

}  // namespace
