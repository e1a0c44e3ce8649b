#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

TEST(Rigidbody, FallsUnderGravityAndComesToRestOnTheGround) {
    test::TestWorld world;
    test::MakeGround();
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 3, 0});
    world.Step(10);
    EXPECT_LT(ball.transform().position().y, 3.0f);
    EXPECT_LT(ball.velocity().y, -1.0f);
    world.Step(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.velocity().magnitude(), 0.0f, 0.05f);
}

TEST(Rigidbody, FreeFallFollowsTheGravityVectorWhichCanBeChanged) {
    test::TestWorld world;
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 0});
    eng::Physics::SetGravity({2, 0, 0});
    world.Step(50);  // one second
    EXPECT_NEAR(ball.velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 1e-4f);
    ball.SetUseGravity(false);
    world.Step(50);
    EXPECT_NEAR(ball.velocity().x, 2.0f, 0.05f);
}

TEST(Rigidbody, ForceModesScaleByMassAndTimeAsDocumented) {
    struct Case {
        eng::ForceMode mode;
        float expectedSpeed;  // after one step, force 10 on a 2 kg body
    };
    const Case cases[] = {{eng::ForceMode::Force, 10.0f / 2 * 0.02f},
                          {eng::ForceMode::Acceleration, 10.0f * 0.02f},
                          {eng::ForceMode::Impulse, 10.0f / 2},
                          {eng::ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        test::TestWorld world;
        eng::Physics::SetGravity(Vector3::zero);
        eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 0});
        ball.SetMass(2);
        ball.AddForce({10, 0, 0}, c.mode);
        world.Step();
        EXPECT_NEAR(ball.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ExplosionForceFallsOffLinearlyToZeroAtTheRadius) {
    struct Case {
        float distance;
        float expectedSpeed;  // impulse 10 on 1 kg, radius 4
    };
    const Case cases[] = {{1, 7.5f}, {2, 5.0f}, {3, 2.5f}, {4, 0.0f}, {6, 0.0f}};
    for (const Case& c : cases) {
        test::TestWorld world;
        eng::Physics::SetGravity(Vector3::zero);
        eng::Rigidbody& ball = test::MakeBall("Ball", {c.distance, 0, 0});
        ball.AddExplosionForce(10, Vector3::zero, 4, 0, eng::ForceMode::Impulse);
        world.Step();
        EXPECT_NEAR(ball.velocity().x, c.expectedSpeed, 1e-3f) << c.distance;
        EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-4f);
    }
}

TEST(Rigidbody, UpwardsModifierThrowsObjectsUpwards) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::Rigidbody& ball = test::MakeBall("Ball", {2, 0, 0});
    ball.AddExplosionForce(10, Vector3::zero, 0, 2, eng::ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(ball.velocity().x, ball.velocity().y, 1e-3f);
    EXPECT_NEAR(ball.velocity().magnitude(), 10.0f, 1e-3f);
}

TEST(Rigidbody, ForceAtAnOffCentrePointAlsoTurnsTheBody) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 0});
    ball.AddForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, eng::ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(ball.velocity().z, 10.0f, 1e-3f);
    // A push forward on the right side turns the body to the left, about -Y.
    EXPECT_LT(ball.angularVelocity().y, -1.0f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::BoxCollider& pusher = test::MakeBox("Pusher", {0, 0, 0}, {1, 1, 1});
    eng::Rigidbody& kinematic = pusher.gameObject().AddComponent<eng::Rigidbody>();
    kinematic.SetIsKinematic(true);
    eng::Rigidbody& ball = test::MakeBall("Ball", {1.2f, 0, 0});
    for (int i = 1; i <= 30; ++i) {
        pusher.transform().SetPosition({0.05f * i, 0, 0});
        world.Step();
    }
    EXPECT_NEAR(kinematic.position().x, 1.5f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 2.0f);
    EXPECT_GT(ball.velocity().x, 0.5f);
}

TEST(Rigidbody, SettingTheTransformOfADynamicBodyTeleportsIt) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 0});
    ball.SetVelocity({1, 0, 0});
    world.Step();
    ball.transform().SetPosition({10, 5, 0});
    world.Step();
    EXPECT_NEAR(ball.transform().position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
}

TEST(Rigidbody, InterpolatedBodyShowsThePoseBetweenItsLastTwoSteps) {
    test::TestWorld world(0.01f);  // two frames per fixed step
    eng::Physics::SetGravity(Vector3::zero);
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 0, 0});
    ball.SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
    ball.SetVelocity({1, 0, 0});
    world.Step(4);  // two steps taken: simulated pose 0.04, previous 0.02; the frame is at the step
    const float atStep = ball.transform().position().x;
    world.Step();  // half a step later, no step taken
    const float between = ball.transform().position().x;
    EXPECT_NEAR(between - atStep, 0.01f, 2e-3f);
    EXPECT_NEAR(ball.position().x, 0.04f, 1e-4f);
}

TEST(Rigidbody, NonFiniteInputIsRefusedAndEveryPoseStaysFinite) {
    test::TestWorld world;
    eng::LogCapture log;
    test::MakeGround();
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 2, 0});
    eng::BoxCollider& wall = test::MakeBox("Wall", {3, 1, 0}, {1, 2, 1});
    const float nan = std::nanf("");
    const float inf = INFINITY;
    ball.SetVelocity({nan, 0, 0});
    ball.SetAngularVelocity({0, inf, 0});
    ball.AddForce({nan, nan, nan});
    ball.AddTorque({inf, 0, 0}, eng::ForceMode::Impulse);
    ball.AddForceAtPosition({1, 0, 0}, {nan, 0, 0});
    ball.AddExplosionForce(nan, Vector3::zero, 5);
    ball.AddExplosionForce(10, {inf, 0, 0}, 5);
    ball.SetMass(nan);
    ball.SetDrag(nan);
    wall.SetSize({nan, 1, 1});
    wall.SetCenter({0, inf, 0});
    eng::Physics::SetGravity({0, nan, 0});
    world.Step();
    wall.transform().SetPosition({nan, 0, 0});
    ball.transform().SetPosition({0, inf, 0});
    world.Step(20);
    eng::RaycastHit hit;
    EXPECT_FALSE(eng::Physics::Raycast({nan, 0, 0}, Vector3::down, &hit));
    EXPECT_FALSE(eng::Physics::Raycast(Vector3::zero, {0, nan, 0}, &hit));
    EXPECT_FALSE(eng::Physics::SphereCast(Vector3::zero, nan, Vector3::down, &hit));
    EXPECT_FALSE(eng::Physics::Linecast({0, inf, 0}, Vector3::zero, &hit));
    EXPECT_TRUE(eng::Physics::OverlapSphere({nan, 0, 0}, 1).empty());
    EXPECT_FALSE(eng::Physics::CheckSphere(Vector3::zero, nan));
    for (const Vector3& p : {ball.transform().position(), wall.transform().position(), ball.velocity(),
                             ball.angularVelocity(), eng::Physics::gravity()}) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_NEAR(wall.transform().position().x, 3.0f, 1e-6f);
    EXPECT_EQ(wall.size(), Vector3(1, 2, 1));
    EXPECT_GT(log.Count(eng::LogLevel::Error), 15u);
}

TEST(Rigidbody, MaterialReadGivesAnInstanceCopyAndSharedMaterialTheOriginal) {
    test::TestWorld world;
    auto ice = std::make_shared<eng::PhysicMaterial>("Ice", 0.05f, 0.1f);
    eng::BoxCollider& a = test::MakeBox("A", {0, 0, 0}, {1, 1, 1});
    eng::BoxCollider& b = test::MakeBox("B", {5, 0, 0}, {1, 1, 1});
    a.SetSharedMaterial(ice);
    b.SetSharedMaterial(ice);
    const auto& own = a.material();
    EXPECT_EQ(own->name(), "Ice (Instance)");
    EXPECT_NE(own, ice);
    EXPECT_FLOAT_EQ(own->friction(), 0.05f);
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(b.sharedMaterial(), ice);
    EXPECT_EQ(ice->name(), "Ice");
    eng::BoxCollider& plain = test::MakeBox("Plain", {9, 0, 0}, {1, 1, 1});
    EXPECT_EQ(plain.material()->name(), "Default (Instance)");
}

TEST(Rigidbody, FrictionlessSurfacesSlideAndBouncySurfacesBounce) {
    test::TestWorld world;
    eng::BoxCollider& ground = test::MakeGround();
    auto slippery = std::make_shared<eng::PhysicMaterial>("Slippery", 0.0f, 0.0f);
    ground.SetSharedMaterial(slippery);
    eng::BoxCollider& sled = test::MakeBox("Sled", {0, 0.5f, 0}, {1, 1, 1});
    eng::Rigidbody& sledBody = sled.gameObject().AddComponent<eng::Rigidbody>();
    sled.SetSharedMaterial(slippery);
    world.Step(5);
    sledBody.SetVelocity({2, 0, 0});
    world.Step(50);
    EXPECT_NEAR(sledBody.velocity().x, 2.0f, 0.05f);

    auto rubber = std::make_shared<eng::PhysicMaterial>("Rubber", 0.6f, 1.0f);
    eng::Rigidbody& ball = test::MakeBall("Ball", {10, 3, 0});
    ball.GetComponent<eng::SphereCollider>()->SetSharedMaterial(rubber);
    ground.material()->SetBounciness(1.0f);
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        world.Step();
        bounced = bounced || ball.velocity().y > 1.0f;
        if (bounced)
            highestAfterBounce = std::max(highestAfterBounce, ball.transform().position().y);
    }
    EXPECT_GT(highestAfterBounce, 2.0f);
}

}  // namespace
