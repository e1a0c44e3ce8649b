#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using eng::Vector3;

constexpr int kCars = 20;
constexpr float kDt = 0.02f;

/// Twenty four-wheeled cars circling on a flat floor, their wheels solved in 4 sub-steps.
struct Traffic {
    Traffic() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<eng::BoxCollider>().SetSize({1000, 1, 1000});
        for (int i = 0; i < kCars; ++i) {
            eng::GameObject& car = eng::GameObject::Create("Car");
            car.transform().SetPosition(
                {static_cast<float>(i % 5) * 30, 0.6f, static_cast<float>(i / 5) * 30});
            car.AddComponent<eng::BoxCollider>().SetSize({1.8f, 0.5f, 4});
            car.AddComponent<eng::Rigidbody>().SetMass(1000);
            for (const Vector3 mount : {Vector3{-0.9f, -0.1f, 1.4f}, Vector3{0.9f, -0.1f, 1.4f},
                                        Vector3{-0.9f, -0.1f, -1.4f}, Vector3{0.9f, -0.1f, -1.4f}}) {
                eng::GameObject& wheelObject = eng::GameObject::Create("Wheel");
                wheelObject.transform().SetParent(&car.transform(), false);
                wheelObject.transform().SetLocalPosition(mount);
                auto& wheel = wheelObject.AddComponent<eng::WheelCollider>();
                wheel.SetRadius(0.35f);
                if (mount.z > 0)
                    wheel.SetSteerAngle(15);
                else
                    wheel.SetMotorTorque(300);
                wheels.push_back(&wheel);
            }
            wheels.back()->ConfigureVehicleSubsteps(5, 4, 4);
        }
        world.Step(kDt);
    }

    eng::World world;
    std::vector<eng::WheelCollider*> wheels;
};

// One frame (one fixed step) of 20 cars driving in circles: 80 wheels over 4 sub-steps.
void BM_WheelTraffic20(benchmark::State& state) {
    Traffic traffic;
    for (int i = 0; i < 50; ++i) traffic.world.Step(kDt);
    for (auto _ : state) traffic.world.Step(kDt);
    int grounded = 0;
    for (const eng::WheelCollider* wheel : traffic.wheels) grounded += wheel->isGrounded();
    state.counters["grounded%"] = 100.0 * grounded / static_cast<double>(traffic.wheels.size());
}
BENCHMARK(BM_WheelTraffic20)->Unit(benchmark::kMicrosecond);

}  // namespace
