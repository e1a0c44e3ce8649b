#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/DebugLines.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Color;
using eng::DebugLines;
using eng::PhysicsDebugDraw;
using eng::Vector3;

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// A world whose latest frame's debug lines are kept, as the renderer saw them.
struct DrawnWorld {
    DrawnWorld() {
        world.world().AddSystem(eng::FramePhase::Render,
                                [this] { drawn = world.world().Service<DebugLines>().segments(); });
    }
    test::TestWorld world;
    std::vector<DebugLines::Segment> drawn;
};

class PhysicsDebugDrawTest : public ::testing::Test {
protected:
    PhysicsDebugDraw& draw() { return world_.world().Service<PhysicsDebugDraw>(); }
    std::size_t Count(Color color) const {
        std::size_t n = 0;
        for (const auto& s : drawn_) n += Same(s.color, color) ? 1 : 0;
        return n;
    }

    DrawnWorld scene_;
    test::TestWorld& world_ = scene_.world;
    std::vector<DebugLines::Segment>& drawn_ = scene_.drawn;
};

TEST(PhysicsDebugDraw, EachColliderShowsAsItsWireframeInTheColourOfItsRole) {
    struct Case {
        std::string name;
        std::function<void()> make;
        std::size_t segments;
        Color color;
    };
    const std::vector<Case> cases = {
        {"static box",
         [] {
             test::MakeBox("Box", {0, 0, 0}, {1, 2, 3});
         },
         12, PhysicsDebugDraw::kStaticColor},
        {"sphere of a body",
         [] {
             eng::GameObject& object = eng::GameObject::Create("Ball");
             object.AddComponent<eng::SphereCollider>();
             object.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
         },
         3 * DebugLines::kCircleSegments, PhysicsDebugDraw::kBodyColor},
        {"trigger box",
         [] {
             test::MakeBox("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
         },
         12, PhysicsDebugDraw::kTriggerColor},
        {"capsule of a body",
         [] {
             eng::GameObject& object = eng::GameObject::Create("Figure");
             object.AddComponent<eng::CapsuleCollider>();
             object.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
         },
         4 + 4 * DebugLines::kCircleSegments, PhysicsDebugDraw::kBodyColor},
        {"terrain of 3 by 3 samples: 8 triangles",
         [] {
             auto field = std::make_shared<eng::HeightField>();
             field->columns = 3;
             field->rows = 3;
             field->size = {4, 2, 4};
             field->heights = {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 0};
             eng::GameObject::Create("Hill").AddComponent<eng::TerrainCollider>().SetHeightField(field);
         },
         24, PhysicsDebugDraw::kStaticColor},
    };
    for (const Case& one : cases) {
        DrawnWorld scene;
        one.make();
        scene.world.world().Service<PhysicsDebugDraw>().SetEnabled(true);
        scene.world.Step();
        ASSERT_EQ(scene.drawn.size(), one.segments) << one.name;
        for (const auto& s : scene.drawn) EXPECT_TRUE(Same(s.color, one.color)) << one.name;
    }
}

TEST_F(PhysicsDebugDrawTest, ABoxShowsItsTrueSizeAndPose) {
    eng::BoxCollider& box = test::MakeBox("Box", {5, 1, -2}, {1, 2, 3});
    box.transform().SetLocalScale({2, 1, 1});
    draw().SetEnabled(true);
    world_.Step();
    ASSERT_EQ(drawn_.size(), 12u);
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high = -low;
    for (const auto& s : drawn_) {
        low = Vector3::Min(low, Vector3::Min(s.a, s.b));
        high = Vector3::Max(high, Vector3::Max(s.a, s.b));
    }
    EXPECT_NEAR(low.x, 4, 1e-4f);
    EXPECT_NEAR(high.x, 6, 1e-4f);
    EXPECT_NEAR(low.y, 0, 1e-4f);
    EXPECT_NEAR(high.z, -0.5f, 1e-4f);
}

TEST_F(PhysicsDebugDrawTest, DrawsNothingWhileOff) {
    test::MakeGround();
    test::MakeBall("Ball", {0, 0.5f, 0});
    world_.Step(5);
    EXPECT_TRUE(drawn_.empty());
    draw().SetEnabled(true);
    world_.Step();
    EXPECT_FALSE(drawn_.empty());
    draw().SetEnabled(false);
    world_.Step();
    EXPECT_TRUE(drawn_.empty());
}

TEST_F(PhysicsDebugDrawTest, ABallRestingOnTheGroundShowsItsContactsWithUprightNormals) {
    test::MakeGround();
    test::MakeBall("Ball", {0, 0.5f, 0});
    draw().SetEnabled(true);
    world_.Step(10);
    ASSERT_GT(Count(PhysicsDebugDraw::kContactColor), 0u);
    EXPECT_EQ(Count(PhysicsDebugDraw::kContactColor) % 4, 0u) << "a cross and a normal per point";
    int normals = 0;
    for (const auto& s : drawn_) {
        if (!Same(s.color, PhysicsDebugDraw::kContactColor) ||
            std::abs(Vector3::Distance(s.a, s.b) - PhysicsDebugDraw::kNormalLength) > 1e-4f)
            continue;
        ++normals;
        EXPECT_NEAR(s.a.y, 0, 0.02f);
        EXPECT_NEAR(std::abs(s.b.y - s.a.y), PhysicsDebugDraw::kNormalLength, 1e-3f);
    }
    EXPECT_GT(normals, 0);
}

TEST(PhysicsDebugDraw, AMeshShowsItsTriangleEdgesUpToTheCap) {
    // A strip of quads along X: two triangles each.
    const auto strip = [](int quads) {
        auto mesh = std::make_shared<eng::TriangleMesh>();
        for (int i = 0; i <= quads; ++i) {
            mesh->vertices.push_back({static_cast<float>(i), 0, 0});
            mesh->vertices.push_back({static_cast<float>(i), 0, 1});
        }
        for (int i = 0; i < quads; ++i) {
            const int a = 2 * i;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
        return mesh;
    };
    const std::size_t cap = PhysicsDebugDraw::kMaxMeshSegments;
    const std::vector<std::pair<int, std::size_t>> cases = {{10, 60}, {static_cast<int>(cap), cap}};
    for (const auto& [quads, segments] : cases) {
        DrawnWorld scene;
        eng::GameObject::Create("Floor").AddComponent<eng::MeshCollider>().SetMesh(strip(quads));
        scene.world.world().Service<PhysicsDebugDraw>().SetEnabled(true);
        scene.world.Step();
        EXPECT_EQ(scene.drawn.size(), segments) << quads << " quads";
        for (const auto& s : scene.drawn) ASSERT_TRUE(Same(s.color, PhysicsDebugDraw::kStaticColor));
    }
}

}  // namespace
