#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GameTypes.h"
#include "game/player/InputController.h"
#include "game/vehicles/Vehicle.h"

namespace {

constexpr int kCars = 10;
constexpr float kDt = 0.02f;

/// The shipped saloon and pickup, five of each, all driven at once in wide circles (a tenth of full
/// steer) on a flat yard, apart enough never to meet. The throttle holds the convoy's mean speed at
/// `cruise` as a player would, so every frame measures cars on their wheels at that speed however
/// many frames the benchmark runs.
struct Convoy {
    explicit Convoy(float cruise) : cruise(cruise) {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        world.clock().captureDeltaTime = kDt;
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<eng::BoxCollider>().SetSize({1000, 1, 1000});
        for (int i = 0; i < kCars; ++i) {
            const std::string name = i % 2 ? "Vehicles/Pickup" : "Vehicles/Saloon";
            std::vector<eng::ContentProblem> problems;
            const eng::GameObject* model = eng::PrefabStore::Of(world).Get(name, problems).root;
            if (!model)
                continue;
            const eng::Vector3 at{static_cast<float>(i % 5 - 2) * 160, 0.8f, i < 5 ? -80.0f : 80.0f};
            eng::GameObject& car = eng::Instantiate(*model, at, eng::Quaternion::identity);
            cars.push_back(car.GetComponent<Kelvane::Vehicle>());
        }
        world.Step(kDt);
        for (Kelvane::Vehicle* car : cars) car->PlayerGetIn();
        Kelvane::InputController::SetHorizontalMovement(0.1f);
        for (int i = 0; i < 500; ++i) Frame();  // up to speed and settled
    }
    ~Convoy() {
        Kelvane::InputController::SetVerticalMovement(0);
        Kelvane::InputController::SetHorizontalMovement(0);
    }

    float MeanSpeed() const {
        float sum = 0;
        for (const Kelvane::Vehicle* car : cars)
            sum += car->GetComponent<eng::Rigidbody>()->velocity().magnitude();
        return sum / static_cast<float>(cars.size());
    }
    void Frame() {
        Kelvane::InputController::SetVerticalMovement(std::clamp((cruise - MeanSpeed()) * 0.5f, -1.0f, 1.0f));
        world.Step(kDt);
    }

    eng::World world;
    float cruise;
    std::vector<Kelvane::Vehicle*> cars;
};

// One frame with one fixed step: ten driven cars, forty wheels, their game code and the physics.
// At 3 m/s the cars are below their critical speed and ask for 5 physics sub-steps; at 12 m/s for 1.
void BM_TenDrivenCars(benchmark::State& state) {
    Convoy convoy(static_cast<float>(state.range(0)));
    for (auto _ : state) convoy.Frame();
    int grounded = 0;
    int wheels = 0;
    for (const Kelvane::Vehicle* car : convoy.cars) {
        for (const eng::WheelCollider* wheel :
             car->gameObject().GetComponentsInChildren<eng::WheelCollider>()) {
            grounded += wheel->isGrounded();
            ++wheels;
        }
    }
    state.counters["cars"] = static_cast<double>(convoy.cars.size());
    state.counters["mean m/s"] = convoy.MeanSpeed();
    state.counters["grounded%"] = 100.0 * grounded / std::max(1, wheels);
}
BENCHMARK(BM_TenDrivenCars)->ArgName("speed")->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

// One frame of the same ten cars parked: driven at 3 m/s, off the throttle, then the driver got out
// (parking brake) and they came to rest five seconds ago.
void BM_TenParkedCars(benchmark::State& state) {
    Convoy convoy(3);
    Kelvane::InputController::SetVerticalMovement(0);
    convoy.world.Step(kDt);
    for (Kelvane::Vehicle* car : convoy.cars) car->PlayerGetOut();
    for (int i = 0; i < 250; ++i) convoy.world.Step(kDt);
    for (auto _ : state) convoy.world.Step(kDt);
    state.counters["mean m/s"] = convoy.MeanSpeed();
}
BENCHMARK(BM_TenParkedCars)->Unit(benchmark::kMicrosecond);

}  // namespace
