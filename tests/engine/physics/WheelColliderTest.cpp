#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Quaternion;
using eng::Vector3;
using eng::WheelCollider;

/// A 1000 kg car: a box body and four wheels on child objects, the front pair (+Z) first.
struct Car {
    eng::Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    Vector3 position() const { return body->position(); }
    float speed() const { return body->velocity().magnitude(); }
    void Drive(float torque, float steer) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (i < 2)
                wheels[i]->SetSteerAngle(steer);
            else
                wheels[i]->SetMotorTorque(torque);
        }
    }
    void Brake(float torque) {
        for (WheelCollider* wheel : wheels) {
            wheel->SetMotorTorque(0);
            wheel->SetBrakeTorque(torque);
        }
    }
};

Car MakeCar(const Vector3& at, const Quaternion& rotation = Quaternion::identity) {
    eng::GameObject& object = eng::GameObject::Create("Car");
    object.transform().SetPositionAndRotation(at, rotation);
    object.AddComponent<eng::BoxCollider>().SetSize({1.8f, 0.5f, 4});
    Car car;
    car.body = &object.AddComponent<eng::Rigidbody>();
    car.body->SetMass(1000);
    for (const Vector3 mount : {Vector3{-0.9f, -0.1f, 1.4f}, Vector3{0.9f, -0.1f, 1.4f},
                                Vector3{-0.9f, -0.1f, -1.4f}, Vector3{0.9f, -0.1f, -1.4f}}) {
        eng::GameObject& wheelObject = eng::GameObject::Create("Wheel");
        wheelObject.transform().SetParent(&object.transform(), false);
        wheelObject.transform().SetLocalPosition(mount);
        auto& wheel = wheelObject.AddComponent<WheelCollider>();
        wheel.SetRadius(0.35f);
        car.wheels.push_back(&wheel);
    }
    return car;
}

/// The offset of a wheel's visual centre from its mount, along the body's up axis.
float PoseDrop(const WheelCollider& wheel) {
    Vector3 position;
    Quaternion rotation;
    wheel.GetWorldPose(position, rotation);
    return Vector3::Dot(position - wheel.transform().position(), wheel.transform().up());
}

TEST(PhysicsWheelCollider, DrivesForwardAndSteersTowardsTheSignOfTheAngle) {
    struct Case {
        float steer;
        int side;  // -1 left (-X), 0 straight, 1 right (+X)
    };
    for (const Case c : {Case{0, 0}, Case{20, 1}, Case{-20, -1}}) {
        test::TestWorld world;
        test::MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        Car car = MakeCar({0, 0.6f, 0});
        world.Step(25);
        car.Drive(500, c.steer);
        world.Step(150);
        const Vector3 at = car.position();
        const std::string label = "steer " + std::to_string(c.steer);
        EXPECT_GT(at.z, 6.0f) << label;
        if (c.side == 0)
            EXPECT_LT(std::fabs(at.x), 0.2f) << label;
        else
            EXPECT_GT(at.x * static_cast<float>(c.side), 2.0f) << label;
        EXPECT_GT(car.body->transform().up().y, 0.95f) << label;  // still on its wheels
        for (const WheelCollider* wheel : car.wheels) {
            EXPECT_TRUE(wheel->isGrounded()) << label;
            EXPECT_GT(wheel->rpm(), 50.0f) << label;
        }
    }
}

TEST(PhysicsWheelCollider, BrakesToAStop) {
    test::TestWorld world;
    test::MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Car car = MakeCar({0, 0.6f, 0});
    world.Step(25);
    car.Drive(800, 0);
    world.Step(200);
    ASSERT_GT(car.speed(), 8.0f);
    const Vector3 braking = car.position();
    const float speed = car.speed();
    car.Brake(3000);
    world.Step(200);
    EXPECT_LT(car.speed(), 0.05f);
    // Within half as far again as tyres gripping with the car's full weight would stop it.
    EXPECT_LT(car.position().z - braking.z, 1.5f * speed * speed / (2 * 9.81f));
    EXPECT_LT(std::fabs(car.wheels[0]->rpm()), 1.0f);
}

TEST(PhysicsWheelCollider, HoldsOnASlopeUnderItsBrakeAndRollsWithout) {
    for (const bool braked : {true, false}) {
        test::TestWorld world;
        eng::BoxCollider& slope = test::MakeBox("Slope", {0, -0.5f, 0}, {40, 1, 200});
        slope.transform().SetRotation(Quaternion::Euler(-15, 0, 0));
        // Facing uphill along the slope, a little above it.
        const float a = 15 * 3.14159265f / 180;
        Car car = MakeCar(Vector3{0, 0.7f / std::cos(a), 0}, Quaternion::Euler(-15, 0, 0));
        car.Brake(braked ? 3000.0f : 0.0f);
        world.Step(50);
        const Vector3 settled = car.position();
        world.Step(150);
        const float moved = Vector3::Distance(car.position(), settled);
        if (braked)
            EXPECT_LT(moved, 0.01f);
        else
            EXPECT_GT(moved, 2.0f);
        EXPECT_TRUE(car.wheels[0]->isGrounded());
    }
}

TEST(PhysicsWheelCollider, PosesFollowTheSuspensionAndTheSteering) {
    test::TestWorld world;
    test::MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Car car = MakeCar({0, 2, 0});
    const WheelCollider& front = *car.wheels[0];
    world.Step(2);
    EXPECT_FALSE(front.isGrounded());
    EXPECT_NEAR(PoseDrop(front), -front.suspensionDistance(), 1e-4f);
    world.Step(100);
    ASSERT_TRUE(front.isGrounded());
    const float resting = PoseDrop(front);
    EXPECT_GT(resting, -front.suspensionDistance() + 0.02f);
    EXPECT_LT(resting, 0.0f);
    // A heavier body presses the suspension further in.
    car.body->SetMass(1600);
    world.Step(100);
    EXPECT_GT(PoseDrop(front), resting + 0.02f);

    car.Drive(0, 30);
    Vector3 position;
    Quaternion rotation;
    front.GetWorldPose(position, rotation);
    const Vector3 heading = rotation * Vector3::forward;
    EXPECT_NEAR(std::atan2(heading.x, heading.z) * 180 / 3.14159265f, 30, 1.0f);
}

enum class Ground { Box, TurnedBox, BoxesOfABody, Mesh, Terrain };

/// A 40 × 40 ground around the origin whose top is at y = 0, made of the given kind of shape.
void MakeGround(Ground kind) {
    switch (kind) {
        case Ground::Box:
            test::MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
            return;
        case Ground::TurnedBox:
            test::MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40})
                .transform()
                .SetRotation(Quaternion::Euler(0, 45, 0));
            return;
        case Ground::BoxesOfABody: {
            // Two slabs side by side on one kinematic body: the halves of its compound shape.
            eng::GameObject& platform = eng::GameObject::Create("Platform");
            platform.transform().SetPosition({0, -0.5f, 0});
            for (const float x : {-10.0f, 10.0f}) {
                eng::GameObject& slab = eng::GameObject::Create("Slab");
                slab.transform().SetParent(&platform.transform(), false);
                slab.transform().SetLocalPosition({x, 0, 0});
                slab.AddComponent<eng::BoxCollider>().SetSize({20, 1, 40});
            }
            platform.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
            return;
        }
        case Ground::Mesh:
            test::MakeMeshFloor("Ground");
            return;
        case Ground::Terrain:
            test::MakeTerrainFloor("Ground");
            return;
    }
}

// Boxes (alone, turned, or as parts of a body) are met by the wheels' own slab test, meshes and
// terrains by Bullet's: a car settles the same on each (on the body, over the slab away from the
// body's origin).
TEST(PhysicsWheelCollider, RestsTheSameOnEveryKindOfGround) {
    float onBox = 0;
    for (const Ground kind :
         {Ground::Box, Ground::TurnedBox, Ground::BoxesOfABody, Ground::Mesh, Ground::Terrain}) {
        test::TestWorld world;
        MakeGround(kind);
        Car car = MakeCar({12, 0.6f, 0});
        world.Step(100);
        const std::string label = "ground " + std::to_string(static_cast<int>(kind));
        for (const WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded()) << label;
        const float drop = PoseDrop(*car.wheels[0]);
        if (kind == Ground::Box)
            onBox = drop;
        EXPECT_NEAR(drop, onBox, 2e-3f) << label;
        EXPECT_NEAR(car.position().y, 0.6f, 0.1f) << label;
        EXPECT_GT(car.body->transform().up().y, 0.999f) << label;
    }
}

// Driving off a ledge: a wheel past the edge finds no ground at once and hangs fully extended
// while the others still carry the car; it finds the lower floor again on landing.
TEST(PhysicsWheelCollider, WheelsPastALedgeLeaveTheGroundAndLand) {
    test::TestWorld world;
    test::MakeBox("Ledge", {0, -0.5f, -20}, {20, 1, 40});  // its edge at z = 0
    test::MakeBox("Floor", {0, -3.5f, 0}, {40, 1, 120});   // 3 m lower
    Car car = MakeCar({0, 0.6f, -6});
    world.Step(25);
    car.Drive(500, 0);
    const WheelCollider& front = *car.wheels[0];
    const WheelCollider& rear = *car.wheels[2];
    ASSERT_TRUE(world.StepUntil([&] { return front.transform().position().z > 0.05f; }, 500));
    world.Step();  // the step that solves the wheel where it is now
    EXPECT_FALSE(front.isGrounded());
    EXPECT_NEAR(PoseDrop(front), -front.suspensionDistance(), 1e-4f);
    EXPECT_TRUE(rear.isGrounded());
    EXPECT_LT(rear.transform().position().z, -0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return car.position().y < -2; }, 300));
    world.Step(100);
    for (const WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(car.position().y, -2.4f, 0.15f);
}

// A wheel drives the nearest body on its object or above as things are now: moved out from under
// its car it drives nothing, back under it the car again, and a body added on its own object that.
TEST(PhysicsWheelCollider, DrivesTheBodyAboveItAsTheHierarchyChanges) {
    test::TestWorld world;
    test::MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Car car = MakeCar({0, 0.6f, 0});
    world.Step(100);
    WheelCollider& wheel = *car.wheels[0];
    eng::Transform& carTransform = car.body->transform();
    eng::GameObject& loose = eng::GameObject::Create("Loose");
    wheel.transform().SetParent(&loose.transform(), true);
    world.Step();
    EXPECT_FALSE(wheel.isGrounded());
    wheel.transform().SetParent(&carTransform, true);
    world.Step();
    EXPECT_TRUE(wheel.isGrounded());

    // Wheels on a kinematic frame carry nothing; a wheel whose own object becomes a body carries that.
    Car frame = MakeCar({10, 0.6f, 0});
    frame.body->SetIsKinematic(true);
    world.Step(20);
    EXPECT_FALSE(frame.wheels[0]->isGrounded());
    frame.wheels[0]->gameObject().AddComponent<eng::Rigidbody>().SetMass(20);
    world.Step(50);
    EXPECT_TRUE(frame.wheels[0]->isGrounded());
    EXPECT_FALSE(frame.wheels[1]->isGrounded());
}

// A car left at rest falls asleep like any body; its wheels wake it when its motor turns or its
// brake is let off, and something landing on it wakes it with its wheels carrying it again.
TEST(PhysicsWheelCollider, ACarAtRestSleepsAndWakesForItsControlsAndForWhatHitsIt) {
    enum class Wake { MotorOn, BrakeOff, BoxDropped };
    for (const Wake wake : {Wake::MotorOn, Wake::BrakeOff, Wake::BoxDropped}) {
        test::TestWorld world;
        const bool slope = wake == Wake::BrakeOff;
        eng::BoxCollider& ground = test::MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 200});
        const float a = 15 * 3.14159265f / 180;
        if (slope)
            ground.transform().SetRotation(Quaternion::Euler(-15, 0, 0));
        Car car = slope ? MakeCar(Vector3{0, 0.7f / std::cos(a), 0}, Quaternion::Euler(-15, 0, 0))
                        : MakeCar({0, 0.6f, 0});
        car.Brake(slope ? 3000.0f : 0.0f);
        const std::string label = "wake " + std::to_string(static_cast<int>(wake));
        ASSERT_TRUE(world.StepUntil([&] { return car.body->IsSleeping(); }, 400)) << label;
        const Vector3 parked = car.position();
        world.Step(50);
        EXPECT_TRUE(car.body->IsSleeping()) << label;
        for (const WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded()) << label;
        switch (wake) {
            case Wake::MotorOn:
                car.Drive(500, 0);
                break;
            case Wake::BrakeOff:
                car.Brake(0);
                break;
            case Wake::BoxDropped:
                test::MakeBox("Crate", parked + Vector3{0, 1.5f, 0}, {1, 1, 1})
                    .gameObject()
                    .AddComponent<eng::Rigidbody>()
                    .SetMass(300);
                break;
        }
        world.Step(100);
        const float moved = Vector3::Distance(car.position(), parked);
        if (wake == Wake::BoxDropped) {
            EXPECT_LT(moved, 0.15f) << label;  // pressed down a little on its springs, no more
            EXPECT_GT(car.position().y, parked.y - 0.15f) << label;
        } else {
            EXPECT_GT(moved, 1.0f) << label;
        }
        for (const WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded()) << label;
    }
}

TEST(PhysicsWheelCollider, RefusesBadValues) {
    test::TestWorld world;
    Car car = MakeCar({0, 1, 0});
    WheelCollider& wheel = *car.wheels[0];
    wheel.SetMotorTorque(200);
    eng::LogCapture log;
    wheel.SetMotorTorque(std::nanf(""));
    wheel.SetSteerAngle(INFINITY);
    wheel.SetBrakeTorque(-5);
    wheel.SetRadius(-1);
    wheel.SetSuspensionSpring({-1, 4500, 2});
    EXPECT_EQ(log.Entries().size(), 6u);
    EXPECT_EQ(wheel.motorTorque(), 200.0f);
    EXPECT_EQ(wheel.steerAngle(), 0.0f);
    EXPECT_EQ(wheel.brakeTorque(), 0.0f);
    EXPECT_GT(wheel.radius(), 0.0f);
    EXPECT_EQ(wheel.suspensionSpring().spring, 0.0f);
    EXPECT_EQ(wheel.suspensionSpring().targetPosition, 1.0f);
    wheel.ConfigureVehicleSubsteps(5, 12, 15);
    world.Step(50);
    EXPECT_TRUE(std::isfinite(car.position().y));
}

}  // namespace
