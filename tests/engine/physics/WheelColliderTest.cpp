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
