#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

/// The nav mesh point near `point` within a small box (0.3 across, 0.5 up and down), if any.
std::optional<Vector3> MeshNear(eng::World& world, const Vector3& point) {
    return world.Service<eng::Navigation>().SamplePosition(point, {0.3f, 0.5f, 0.3f});
}

TEST(NavColliderSources, ASceneBakesItsStaticCollidersAndNothingThatMoves) {
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_FIXTURE_DIR "/nav");
    {
        test::TestWorld world;
        // The surface comes first in the file: the rest of the scene wakes after it.
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Colliders"));
        ASSERT_TRUE(world.world().Service<eng::Navigation>().hasNavMesh());

        // The static wall is an obstacle: no mesh in it, and the way goes round its end at x = +-8.
        EXPECT_FALSE(MeshNear(world.world(), {0, 0, 0}));
        eng::NavMeshAgent& agent = *eng::GameObject::Find("Walker")->GetComponent<eng::NavMeshAgent>();
        ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
        world.Step();
        EXPECT_GT(std::abs(agent.steeringTarget().x), 8);

        // A body, a trigger, a character controller and a switched-off object leave the floor as it is.
        for (const Vector3 free :
             {Vector3{-10, 0, 0}, Vector3{10, 0, 0}, Vector3{-10, 0, -8}, Vector3{0, 0, 10}}) {
            const auto found = MeshNear(world.world(), free);
            ASSERT_TRUE(found) << free.x << ", " << free.z;
            EXPECT_NEAR(found->y, 0, 0.15f);
        }
        // A plinth's top is walked on; a NavMeshSource on the same object replaces its collider.
        const auto plinth = MeshNear(world.world(), {-10, 1, 10});
        ASSERT_TRUE(plinth);
        EXPECT_NEAR(plinth->y, 1, 0.15f);
        EXPECT_FALSE(MeshNear(world.world(), {10, 1, 10}));
    }
    eng::Content::SetRoot(previousRoot);
}

// Each shape baked alone (with a floor where it needs one): where its geometry must and must not
// give nav mesh, which checks placement, scale, rotation and axes.
TEST(NavColliderSources, EachColliderShapeBakesWhereItStands) {
    struct Probe {
        Vector3 point;
        std::optional<float> height;  // the mesh's height there, or none for no mesh
    };
    struct Case {
        const char* name;
        bool floor;
        std::function<void()> build;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"box, scaled and turned",
         true,
         [] {
             eng::BoxCollider& box = test::MakeBox("Block", {0, 0.5f, 0}, {1, 1, 1});
             box.transform().SetLocalScale({6, 1, 2});
             box.transform().SetRotation(eng::Quaternion::Euler(0, 45, 0));
         },
         // The long side turned from +X towards -Z: its top is walked on two metres out each way;
         // across it, two metres out, is floor.
         {{{1.4f, 1, -1.4f}, 1.0f}, {{-1.4f, 1, 1.4f}, 1.0f}, {{1.4f, 0, 1.4f}, 0.0f}}},
        {"mesh, offset and scaled",
         false,
         [] {
             auto quad = std::make_shared<eng::TriangleMesh>();
             quad->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
             quad->indices = {0, 1, 2, 0, 2, 3};
             eng::GameObject& object = eng::GameObject::Create("Deck");
             object.transform().SetPosition({0, 1, 0});
             object.transform().SetLocalScale({3, 1, 3});
             auto& collider = object.AddComponent<eng::MeshCollider>();
             collider.SetCenter({0, 0.5f, 0});
             collider.SetMesh(quad);
         },
         {{{2.2f, 1.5f, 0}, 1.5f}, {{0, 1.5f, -2.2f}, 1.5f}, {{3.6f, 1.5f, 0}, std::nullopt}}},
        {"terrain rising along X",
         false,
         [] {
             auto field = std::make_shared<eng::HeightField>();
             field->columns = 2;
             field->rows = 2;
             field->size = {8, 2, 8};
             field->heights = {0, 0.25f, 0, 0.25f};
             eng::GameObject& object = eng::GameObject::Create("Hill");
             object.transform().SetPosition({-4, 0, -4});
             object.AddComponent<eng::TerrainCollider>().SetHeightField(field);
         },
         {{{-3, 0, 0}, 0.0625f}, {{3, 0.45f, 0}, 0.4375f}, {{0, 0.25f, 3}, 0.25f}}},
        {"sphere",
         true,
         [] {
             eng::GameObject& object = eng::GameObject::Create("Ball");
             object.transform().SetPosition({0, 1, 0});
             object.AddComponent<eng::SphereCollider>().SetRadius(1.5f);
         },
         {{{1.2f, 0, 0}, std::nullopt}, {{0, 0, -1.2f}, std::nullopt}, {{2.8f, 0, 0}, 0.0f}}},
        {"capsule lying along X",
         true,
         [] {
             eng::GameObject& object = eng::GameObject::Create("Pipe");
             object.transform().SetPosition({0, 0.5f, 0});
             auto& capsule = object.AddComponent<eng::CapsuleCollider>();
             capsule.SetDirection(0);
             capsule.SetRadius(0.5f);
             capsule.SetHeight(8);
         },
         {{{3, 0, 0}, std::nullopt}, {{-3, 0, 0}, std::nullopt}, {{0, 0, 1.6f}, 0.0f}, {{5, 0, 0}, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        if (c.floor)
            test::MakeBox("Floor", {0, -0.5f, 0}, {12, 1, 12});
        c.build();
        eng::NavMeshBuildSettings settings;
        settings.cellSize = 0.1f;
        eng::GameObject::Create("Navigation").AddComponent<eng::NavMeshSurface>().SetSettings(settings);
        ASSERT_TRUE(eng::GameObject::Find("Navigation")->GetComponent<eng::NavMeshSurface>()->BuildNavMesh());
        for (const Probe& p : c.probes) {
            const auto found = MeshNear(world.world(), p.point);
            ASSERT_EQ(found.has_value(), p.height.has_value())
                << p.point.x << ", " << p.point.y << ", " << p.point.z;
            if (found) {
                EXPECT_NEAR(found->y, *p.height, 0.12f) << p.point.x << ", " << p.point.z;
            }
        }
    }
}

}  // namespace
