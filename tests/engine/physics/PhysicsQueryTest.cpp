#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Physics;
using eng::QueryTriggerInteraction;
using eng::Vector3;

// Along +X from the origin: a near box at x = 5 (on the "Ignore Raycast" layer when asked), a trigger
// at x = 10, a far box at x = 15.
struct Row {
    eng::BoxCollider* near;
    eng::BoxCollider* trigger;
    eng::BoxCollider* far;
};

Row MakeRow(bool nearIgnored) {
    Row row{&test::MakeBox("Near", {5, 0, 0}, {1, 1, 1}), &test::MakeBox("Trigger", {10, 0, 0}, {1, 1, 1}),
            &test::MakeBox("Far", {15, 0, 0}, {1, 1, 1})};
    row.trigger->SetIsTrigger(true);
    if (nearIgnored)
        row.near->gameObject().SetLayer(eng::Layers::IgnoreRaycast);
    return row;
}

TEST(PhysicsQuery, RaycastCases) {
    struct Case {
        const char* name;
        bool nearIgnored;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        eng::LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // name of the object hit, "" for none
        float distance;
    };
    const eng::LayerMask all = Physics::AllLayers;
    const eng::LayerMask defaults = Physics::DefaultRaycastLayers;
    const Case cases[] = {
        {"nearer of two",
         false,
         {0, 0, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "Near",
         4.5f},
        {"ignore-raycast layer skipped by default",
         true,
         {0, 0, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "Trigger",
         9.5f},
        {"ignore-raycast layer hit when asked",
         true,
         {0, 0, 0},
         {1, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "Near",
         4.5f},
        {"trigger ignored",
         true,
         {0, 0, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Ignore,
         "Far",
         14.5f},
        {"global option hits triggers",
         true,
         {0, 0, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::UseGlobal,
         "Trigger",
         9.5f},
        {"mask of the default layer only",
         false,
         {0, 0, 0},
         {1, 0, 0},
         100,
         eng::LayerMask(1u << 3),
         QueryTriggerInteraction::Collide,
         "",
         0},
        {"short of the first box",
         false,
         {0, 0, 0},
         {1, 0, 0},
         4.4f,
         defaults,
         QueryTriggerInteraction::Collide,
         "",
         0},
        {"unnormalised direction",
         false,
         {0, 0, 0},
         {7, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "Near",
         4.5f},
        {"start inside a collider",
         false,
         {5, 0, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Ignore,
         "Far",
         9.5f},
        {"zero direction",
         false,
         {0, 0, 0},
         {0, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "",
         0},
        {"pointing away",
         false,
         {0, 0, 0},
         {-1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "",
         0},
        {"just above the boxes' top face",
         false,
         {0, 0.5001f, 0},
         {1, 0, 0},
         100,
         defaults,
         QueryTriggerInteraction::Collide,
         "",
         0},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        MakeRow(c.nearIgnored);
        eng::RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, &hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, std::string(c.expected) != "") << c.name;
        if (found) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
            EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-3f) << c.name;
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << c.name;
        }
    }
}

TEST(PhysicsQuery, NearestOfManyCollidersWhateverTheLengthAndStart) {
    // Ten unit boxes along +X every 3 m (faces at 2.5, 5.5, ...), a ball between the second and the
    // third and a trigger between the first and the second: short and long segments from anywhere
    // find the nearest solid face.
    test::TestWorld world;
    for (int i = 1; i <= 10; ++i) test::MakeBox("Box " + std::to_string(i), {3.0f * i, 0, 0}, {1, 1, 1});
    test::MakeBall("Ball", {7.5f, 0, 0}).SetIsKinematic(true);
    test::MakeBox("Zone", {4.5f, 0, 0}, {1, 3, 3}).SetIsTrigger(true);
    struct Case {
        float start;
        float length;
        const char* expected;  // "" for no hit
        float distance;
    };
    const Case cases[] = {
        {0, 2.4f, "", 0},          {0, 3, "Box 1", 2.5f},
        {0, 3.9f, "Box 1", 2.5f},  {0, 4.1f, "Box 1", 2.5f},
        {0, 40, "Box 1", 2.5f},    {3.6f, 3.8f, "Box 2", 1.9f},
        {3.6f, 30, "Box 2", 1.9f}, {6.6f, 1.8f, "Ball", 0.4f},
        {6.6f, 25, "Ball", 0.4f},  {8.1f, 0.8f, "Box 3", 0.4f},
        {8.1f, 12, "Box 3", 0.4f}, {30.6f, 10, "", 0},
    };
    for (const Case& c : cases) {
        eng::RaycastHit hit;
        const Vector3 start{c.start, 0, 0};
        const bool found = Physics::Linecast(start, start + Vector3{c.length, 0, 0}, &hit,
                                             Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(found, std::string(c.expected) != "") << c.start << " + " << c.length;
        if (found) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.start << " + " << c.length;
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.start << " + " << c.length;
        }
    }
    // Every one of them in a long ray, nearest first, the trigger included when asked for.
    const auto& all = Physics::RaycastAll({0, 0, 0}, Vector3::right, 40, Physics::DefaultRaycastLayers,
                                          QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[1].gameObject()->name(), "Zone");
    EXPECT_EQ(all[3].gameObject()->name(), "Ball");
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

TEST(PhysicsQuery, RayInThePlaneOfAFaceGivesAFinitePointOnTheBoxOrNothing) {
    test::TestWorld world;
    test::MakeBox("Box", {5, 0, 0}, {1, 1, 1});
    eng::RaycastHit hit;
    if (Physics::Raycast({0, 0.5f, 0}, Vector3::right, &hit)) {
        EXPECT_GE(hit.point.x, 4.5f - 1e-3f);
        EXPECT_LE(hit.point.x, 5.5f + 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
}

TEST(PhysicsQuery, LinecastCases) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 end;
        const char* expected;
    };
    const Case cases[] = {
        {"through both", {0, 0, 0}, {20, 0, 0}, "Near"},
        {"ends before the first", {0, 0, 0}, {4.4f, 0, 0}, ""},
        {"backwards", {20, 0, 0}, {0, 0, 0}, "Far"},
        {"zero length on a face", {4.5f, 0, 0}, {4.5f, 0, 0}, ""},
        {"zero length inside", {5, 0, 0}, {5, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        MakeRow(false);
        eng::RaycastHit hit;
        const bool found = Physics::Linecast(c.start, c.end, &hit, Physics::DefaultRaycastLayers,
                                             QueryTriggerInteraction::Ignore);
        EXPECT_EQ(found, std::string(c.expected) != "") << c.name;
        if (found) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
        }
    }
}

TEST(PhysicsQuery, RaycastAllReportsEachColliderOnceNearestFirst) {
    test::TestWorld world;
    MakeRow(false);
    const auto& hits = Physics::RaycastAll({0, 0, 0}, Vector3::right);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Near");
    EXPECT_EQ(hits[1].gameObject()->name(), "Trigger");
    EXPECT_EQ(hits[2].gameObject()->name(), "Far");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::right, 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              2u);
}

TEST(PhysicsQuery, SphereCastAndOverlaps) {
    test::TestWorld world;
    MakeRow(false);
    eng::RaycastHit hit;
    // Passing 0.8 above the boxes' centre line: a ray misses, a sphere of radius 0.5 grazes them.
    EXPECT_FALSE(Physics::Raycast({0, 0.8f, 0}, Vector3::right, &hit));
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, Vector3::right, &hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
    EXPECT_LT(hit.distance, 4.5f);

    const auto& around = Physics::OverlapSphere({10, 0, 0}, 5.2f);
    EXPECT_EQ(around.size(), 3u);
    EXPECT_EQ(
        Physics::OverlapSphere({10, 0, 0}, 5.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(),
        2u);
    EXPECT_TRUE(Physics::CheckSphere({5.8f, 0, 0}, 0.4f));
    EXPECT_FALSE(Physics::CheckSphere({7, 0, 0}, 1.0f));

    // A body's colliders are found as well as static ones.
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 5, 0});
    const auto& nearBall = Physics::OverlapSphere({0.5f, 5, 0}, 0.2f);
    ASSERT_EQ(nearBall.size(), 1u);
    EXPECT_EQ(&nearBall[0]->gameObject(), &ball.gameObject());
    EXPECT_TRUE(Physics::CheckSphere({0, 5.6f, 0}, 0.2f));
}

// A character's ground probe starts inside its own capsule: that collider is not met, the floor is.
TEST(PhysicsQuery, ASphereCastLeavesOutWhatItStartsIn) {
    test::TestWorld world;
    test::MakeGround();
    eng::GameObject& body = eng::GameObject::Create("Body");
    body.transform().SetPosition({0, 5, 0});
    body.AddComponent<eng::CapsuleCollider>();
    eng::RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down, &hit, 1));
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, Vector3::down, &hit, 10));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

class MoverThenProbe : public eng::Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override { onUpdate(); }
};

TEST(PhysicsQuery, QueriesSeeACollidersMoveInTheSameFrame) {
    test::TestWorld world;
    eng::BoxCollider& box = test::MakeBox("Box", {5, 0, 0}, {1, 1, 1});
    world.Step();
    bool hitAfterMove = true;
    bool hitNewPlace = false;
    auto& probe = eng::GameObject::Create("Probe").AddComponent<MoverThenProbe>();
    probe.onUpdate = [&] {
        box.transform().SetPosition({5, 10, 0});
        hitAfterMove = Physics::Raycast({0, 0, 0}, Vector3::right);
        hitNewPlace = Physics::Raycast({0, 10, 0}, Vector3::right);
    };
    world.Step();
    EXPECT_FALSE(hitAfterMove);
    EXPECT_TRUE(hitNewPlace);
}

TEST(PhysicsQuery, QueriesSeeCollidersMovedByAncestorsTheyGotLater) {
    test::TestWorld world;
    eng::BoxCollider& box = test::MakeBox("Box", {5, 0, 0}, {1, 1, 1});
    eng::Transform& holder = eng::GameObject::Create("Holder").transform();
    eng::Transform& carrier = eng::GameObject::Create("Carrier").transform();
    world.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right));
    box.transform().SetParent(&holder);
    holder.SetParent(&carrier);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right));
    // Neither was above a collider when the box joined the world; both move it now.
    carrier.SetPosition({0, 10, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::right));
    holder.SetLocalPosition({0, 0, 20});
    EXPECT_TRUE(Physics::Raycast({0, 10, 20}, Vector3::right));
    // Objects without colliders above or below them move freely in between.
    eng::GameObject::Create("Shot").transform().SetPosition({1, 2, 3});
    EXPECT_TRUE(Physics::Raycast({0, 10, 20}, Vector3::right));
}

// A carrier without a collider holding a hull (a box), a bare mast on the hull with a flag (a box)
// on it, and a crate (a box on a kinematic body); every box is 1 m across.
struct Convoy {
    eng::Transform& carrier = eng::GameObject::Create("Carrier").transform();
    eng::Transform& hull = Part("Hull", carrier, {5, 0, 0}, true);
    eng::Transform& mast = Part("Mast", hull, {0, 0, 0}, false);
    eng::Transform& flag = Part("Flag", mast, {0, 0, 10}, true);
    eng::Transform& crate = Part("Crate", carrier, {5, 0, 20}, true);

    Convoy() { crate.gameObject().AddComponent<eng::Rigidbody>().SetIsKinematic(true); }

    static eng::Transform& Part(const char* name, eng::Transform& parent, const Vector3& local, bool box) {
        eng::Transform& part = eng::GameObject::Create(name).transform();
        part.SetParent(&parent, false);
        part.SetLocalPosition(local);
        if (box)
            part.gameObject().AddComponent<eng::BoxCollider>();
        return part;
    }
};

// Boxes that never move, far from the convoy: with them only a few of the world's colliders move,
// without them most do (the sync takes another way then).
void MakeStillBoxes(bool many) {
    for (int i = 0; many && i < 20; ++i)
        test::MakeBox("Still", {0, 0, 100.0f + 2 * static_cast<float>(i)}, {1, 1, 1});
}

// The name of what a 3 m ray along +X ending at `at` hits, "" for nothing.
std::string HitBefore(const Vector3& at) {
    eng::RaycastHit hit;
    if (!Physics::Raycast(at - Vector3{3, 0, 0}, Vector3::right, &hit, 3))
        return "";
    return hit.collider->gameObject().name();
}

TEST(PhysicsQuery, QueriesSeeEveryColliderMovedByWhatMovedAboveIt) {
    struct Case {
        const char* name;
        std::function<void(Convoy&)> move;
    };
    const Case cases[] = {
        {"an ancestor without a collider",
         [](Convoy& c) {
             c.carrier.SetPosition({0, 10, 0});
         }},
        {"a child, then its parent",
         [](Convoy& c) {
             c.flag.SetLocalPosition({0, 0, 13});
             c.hull.SetLocalPosition({5, 10, 0});
         }},
        {"a parent, then its child",
         [](Convoy& c) {
             c.hull.SetLocalPosition({5, 10, 0});
             c.flag.SetLocalPosition({0, 0, 13});
         }},
        {"a bare transform between two colliders",
         [](Convoy& c) {
             c.mast.SetLocalEulerAngles({0, 90, 0});
         }},
        {"a body and its ancestor",
         [](Convoy& c) {
             c.crate.SetLocalPosition({7, 0, 20});
             c.carrier.SetPosition({0, -10, 0});
         }},
        {"a parent, synced, then again",
         [](Convoy& c) {
             c.hull.SetLocalPosition({5, 10, 0});
             Physics::SyncTransforms();
             c.hull.SetLocalPosition({5, 20, 0});
         }},
        {"a child taken from a moved parent",
         [](Convoy& c) {
             c.hull.SetLocalPosition({5, 10, 0});
             c.flag.SetParent(&c.carrier);
         }},
    };
    for (const bool still : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (still ? " among still boxes" : ""));
            test::TestWorld world;
            MakeStillBoxes(still);
            Convoy convoy;
            eng::Transform* boxes[] = {&convoy.hull, &convoy.flag, &convoy.crate};
            std::vector<Vector3> before;
            for (eng::Transform* box : boxes) {
                before.push_back(box->position());
                EXPECT_EQ(HitBefore(box->position()), box->gameObject().name());
            }
            c.move(convoy);
            for (eng::Transform* box : boxes) EXPECT_EQ(HitBefore(box->position()), box->gameObject().name());
            for (std::size_t i = 0; i < before.size(); ++i) {
                if ((boxes[i]->position() - before[i]).magnitude() > 1) {
                    EXPECT_EQ(HitBefore(before[i]), "") << boxes[i]->gameObject().name() << " left behind";
                }
            }
        }
    }
}

TEST(PhysicsQuery, CollidersGoneAfterMovingAreGoneFromTheNextQuery) {
    struct Case {
        const char* name;
        std::function<void(test::TestWorld&, Convoy&)> remove;
        std::vector<std::string> left;  // of hull, flag, crate
    };
    const Case cases[] = {
        {"a collider destroyed",
         [](test::TestWorld& w, Convoy& c) {
             w.world().DestroyImmediate(*c.flag.gameObject().GetComponent<eng::BoxCollider>());
         },
         {"Hull", "", "Crate"}},
        {"an object destroyed",
         [](test::TestWorld& w, Convoy& c) { w.world().DestroyImmediate(c.flag.gameObject()); },
         {"Hull", "", "Crate"}},
        {"a parent destroyed with its children",
         [](test::TestWorld& w, Convoy& c) { w.world().DestroyImmediate(c.hull.gameObject()); },
         {"", "", "Crate"}},
        {"a body destroyed",
         [](test::TestWorld& w, Convoy& c) {
             w.world().DestroyImmediate(*c.crate.gameObject().GetComponent<eng::Rigidbody>());
         },
         {"Hull", "Flag", "Crate"}},
        {"an object switched off",
         [](test::TestWorld&, Convoy& c) { c.hull.gameObject().SetActive(false); },
         {"", "", "Crate"}},
        {"a collider switched off",
         [](test::TestWorld&, Convoy& c) {
             c.crate.gameObject().GetComponent<eng::BoxCollider>()->SetEnabled(false);
         },
         {"Hull", "Flag", ""}},
        {"moved and destroyed in the frame's update",
         [](test::TestWorld& w, Convoy& c) {
             auto& mover = eng::GameObject::Create("Mover").AddComponent<MoverThenProbe>();
             mover.onUpdate = [&c, &mover] {
                 c.flag.SetLocalPosition({0, 0, 12});
                 eng::Destroy(c.flag.gameObject());
                 mover.onUpdate = [] {};
             };
             w.Step();
         },
         {"Hull", "", "Crate"}},
    };
    for (const bool still : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (still ? " among still boxes" : ""));
            test::TestWorld world;
            MakeStillBoxes(still);
            Convoy convoy;
            world.Step();
            // The flag and the crate move both themselves and through the carrier.
            convoy.flag.SetLocalPosition({0, 0, 12});
            convoy.crate.SetLocalPosition({6, 0, 20});
            convoy.carrier.SetPosition({0, 10, 0});
            const Vector3 places[] = {convoy.hull.position(), convoy.flag.position(),
                                      convoy.crate.position()};
            c.remove(world, convoy);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(HitBefore(places[i]), c.left[i]) << i;
            // What is left still follows its moves.
            convoy.carrier.SetPosition({0, 30, 0});
            EXPECT_EQ(HitBefore(convoy.crate.position()), c.left[2]);
        }
    }
}

TEST(PhysicsQuery, CollidersSwitchedOnAgainAreWhereTheirTransformsMovedMeanwhile) {
    test::TestWorld world;
    Convoy convoy;
    ASSERT_EQ(HitBefore(convoy.flag.position()), "Flag");
    convoy.hull.SetLocalPosition({5, 10, 0});
    convoy.hull.gameObject().SetActive(false);
    convoy.carrier.SetPosition({0, 5, 0});
    EXPECT_EQ(HitBefore(convoy.flag.position()), "");
    convoy.hull.gameObject().SetActive(true);
    EXPECT_EQ(HitBefore(convoy.hull.position()), "Hull");
    EXPECT_EQ(HitBefore(convoy.flag.position()), "Flag");
    EXPECT_EQ(HitBefore({5, 10, 10}), "");
}

TEST(PhysicsQuery, EachWorldFollowsTheMovesOfItsOwnColliders) {
    test::TestWorld first;
    eng::Transform& mine = test::MakeBox("Mine", {5, 0, 0}, {1, 1, 1}).transform();
    eng::detail::PhysicsWorld& firstPhysics = first.world().Service<eng::detail::PhysicsWorld>();
    eng::RaycastHit hit;
    {
        test::TestWorld second;
        eng::Transform& theirs = test::MakeBox("Theirs", {5, 0, 0}, {1, 1, 1}).transform();
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right));
        mine.SetPosition({5, 10, 0});
        theirs.SetPosition({5, 20, 0});
        EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::right));
        EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::right));
        EXPECT_TRUE(firstPhysics.Raycast({0, 10, 0}, Vector3::right, 100, Physics::AllLayers,
                                         QueryTriggerInteraction::UseGlobal, &hit));
        EXPECT_FALSE(firstPhysics.Raycast({0, 20, 0}, Vector3::right, 100, Physics::AllLayers,
                                          QueryTriggerInteraction::UseGlobal, &hit));
        // Moved, and never synced before its world ends.
        theirs.SetPosition({5, 30, 0});
        mine.SetPosition({5, 40, 0});
    }
    EXPECT_TRUE(Physics::Raycast({0, 40, 0}, Vector3::right, &hit));
    EXPECT_FALSE(Physics::Raycast({0, 30, 0}, Vector3::right));
}

TEST(PhysicsQuery, HitRecordNamesTheBodyForACollidersChildOfABody) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::GameObject& car = eng::GameObject::Create("Car");
    car.transform().SetPosition({5, 0, 0});
    eng::Rigidbody& body = car.AddComponent<eng::Rigidbody>();
    eng::GameObject& door = eng::GameObject::Create("Door");
    door.transform().SetParent(&car.transform(), false);
    door.transform().SetLocalPosition({0, 0, 2});
    door.AddComponent<eng::BoxCollider>();
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 2}, Vector3::right, &hit));
    EXPECT_EQ(&hit.collider->gameObject(), &door);
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_EQ(hit.gameObject(), &car);
}

TEST(PhysicsQuery, MeshAndTerrainAreHitFromTheFront) {
    test::TestWorld world;
    auto mesh = std::make_shared<eng::TriangleMesh>();
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    eng::GameObject& floor = eng::GameObject::Create("Floor");
    floor.AddComponent<eng::MeshCollider>().SetMesh(mesh);
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0.3f}, Vector3::down, &hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.2f, -5, 0.3f}, Vector3::up, &hit));

    auto field = std::make_shared<eng::HeightField>();
    field->columns = 3;
    field->rows = 3;
    field->size = {20, 10, 20};
    field->heights = {0, 0, 0, 0, 0.5f, 0, 0, 0, 0};
    eng::GameObject& hills = eng::GameObject::Create("Hills");
    hills.transform().SetPosition({100, 0, 100});
    hills.AddComponent<eng::TerrainCollider>().SetHeightField(field);
    ASSERT_TRUE(Physics::Raycast({110, 50, 110}, Vector3::down, &hit));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.5f);
    ASSERT_TRUE(Physics::Raycast({119, 50, 101}, Vector3::down, &hit));
    EXPECT_GE(hit.point.y, 0.0f);
    EXPECT_LT(hit.point.y, 1.0f);
    EXPECT_FALSE(Physics::Raycast({110, -5, 110}, Vector3::up, &hit));
}

}  // namespace

namespace {

// A scene lists a terrain's renderer and its collider side by side: the collider takes the heights.
TEST(PhysicsQuery, ATerrainColliderTakesTheHeightsOfItsTerrain) {
    test::TestWorld world;
    eng::GameObject& hill = eng::GameObject::Create("Hill");
    hill.transform().SetPosition({-10, 0, -10});
    auto& terrain = hill.AddComponent<eng::Terrain>();
    terrain.SetSize({20, 4, 20});
    terrain.SetData(
        std::make_shared<eng::TerrainData>(3, std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0, 0},
                                           std::vector<eng::Vector4>(9, eng::Vector4(1, 0, 0, 0))));
    hill.AddComponent<eng::TerrainCollider>();
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, Vector3::down, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-9, 50, -9}, Vector3::down, &hit));
    EXPECT_LT(hit.point.y, 0.5f);

    eng::GameObject& flat = eng::GameObject::Create("Flat");
    flat.transform().SetPosition({40, 1, 0});
    flat.AddComponent<eng::Terrain>().SetSize({5, 2, 5});
    flat.AddComponent<eng::TerrainCollider>();
    ASSERT_TRUE(Physics::Raycast({42, 50, 2}, Vector3::down, &hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

}  // namespace
