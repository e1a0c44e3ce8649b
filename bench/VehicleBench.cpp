#include <benchmark/benchmark.h>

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
#include "game/GameTypes.h"
#include "game/player/InputController.h"
#include "game/vehicles/Vehicle.h"

namespace {

constexpr int kCars = 10;
constexpr float kDt = 0.02f;

/// The shipped saloon and pickup, five of each, all driven at once: full throttle, a little steer.
struct Convoy {
    Convoy() {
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
            const eng::Vector3 at{static_cast<float>(i % 5) * 40, 0.8f, static_cast<float>(i / 5) * 40};
            eng::GameObject& car = eng::Instantiate(*model, at, eng::Quaternion::identity);
            cars.push_back(car.GetComponent<Kelvane::Vehicle>());
        }
        world.Step(kDt);
        for (Kelvane::Vehicle* car : cars) car->PlayerGetIn();
        Kelvane::InputController::SetVerticalMovement(1);
        Kelvane::InputController::SetHorizontalMovement(0.3f);
        for (int i = 0; i < 100; ++i) world.Step(kDt);  // up to speed
    }
    ~Convoy() {
        Kelvane::InputController::SetVerticalMovement(0);
        Kelvane::InputController::SetHorizontalMovement(0);
    }

    eng::World world;
    std::vector<Kelvane::Vehicle*> cars;
};

// One frame with one fixed step: ten driven cars, forty wheels, their game code and the physics.
void BM_TenDrivenCars(benchmark::State& state) {
    Convoy convoy;
    for (auto _ : state) convoy.world.Step(kDt);
    float speed = 0;
    for (const Kelvane::Vehicle* car : convoy.cars)
        speed += car->GetComponent<eng::Rigidbody>()->velocity().magnitude();
    state.counters["cars"] = static_cast<double>(convoy.cars.size());
    state.counters["mean m/s"] = speed / static_cast<float>(convoy.cars.size());
}
BENCHMARK(BM_TenDrivenCars)->Unit(benchmark::kMicrosecond);

}  // namespace
