#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSources.h"
#include "engine/nav/Navigation.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

/// A 200 x 200 m floor with 200 boxes 1 to 3 m wide and 3 m tall, placed by a fixed seed.
eng::NavMeshSources City() {
    eng::NavMeshSources sources;
    sources.AddBox({0, -0.1f, 0}, eng::Quaternion::identity, {200, 0.2f, 200}, eng::NavMeshArea::Walkable);
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(-95, 95), width(1, 3), turn(0, 90);
    for (int i = 0; i < 200; ++i) {
        const float x = place(random), z = place(random);
        sources.AddBox({x, 1.5f, z}, eng::Quaternion::Euler(0, turn(random), 0),
                       {width(random), 3, width(random)}, eng::NavMeshArea::Walkable);
    }
    return sources;
}

std::string FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Baking the city from its geometry, nothing cached.
void BM_NavBakeCityCold(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    const eng::NavMeshSources city = City();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        eng::Navigation& nav = world->Service<eng::Navigation>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Bake(city, {}));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
// Wall time: the tiles bake on every core.
BENCHMARK(BM_NavBakeCityCold)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same bake answered from the cache: reading and checking the file and loading its tiles.
void BM_NavBakeCityFromCache(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    const eng::NavMeshSources city = City();
    const std::string dir = FreshDirectory();
    {
        eng::World world;
        world.Service<eng::Navigation>().SetCacheDirectory(dir);
        world.Service<eng::Navigation>().Bake(city, {});
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        eng::Navigation& nav = world->Service<eng::Navigation>();
        nav.SetCacheDirectory(dir);
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Bake(city, {}));
        state.PauseTiming();
        if (nav.counters().loadedFromCache != 1)
            state.SkipWithError("the bake did not come from the cache");
        world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavBakeCityFromCache)->Unit(benchmark::kMillisecond);

// One frame of 100 agents walking across a 60 m yard of boxes; each one that arrives is sent on
// to another seeded point, so the crowd never settles.
void BM_NavCrowd100Agents(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::World world;
    world.clock().captureDeltaTime = kFrameSeconds;
    eng::NavMeshSources yard;
    yard.AddBox({0, -0.1f, 0}, eng::Quaternion::identity, {60, 0.2f, 60}, eng::NavMeshArea::Walkable);
    std::mt19937 random(99);
    std::uniform_real_distribution<float> place(-27, 27);
    for (int i = 0; i < 30; ++i)
        yard.AddBox({place(random), 1.5f, place(random)}, eng::Quaternion::identity, {2, 3, 2},
                    eng::NavMeshArea::Walkable);
    world.Service<eng::Navigation>().Bake(yard, {});
    std::vector<eng::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        eng::GameObject& object = eng::GameObject::Create("Agent");
        object.transform().SetPosition({place(random), 0, place(random)});
        agents.push_back(&object.AddComponent<eng::NavMeshAgent>());
    }
    const auto sendOn = [&] {
        for (eng::NavMeshAgent* agent : agents) {
            if (!agent->hasPath())
                agent->SetDestination({place(random), 0, place(random)});
        }
    };
    sendOn();
    for (int i = 0; i < 60; ++i) world.Step(kFrameSeconds);
    for (auto _ : state) {
        state.PauseTiming();
        sendOn();
        state.ResumeTiming();
        world.Step(kFrameSeconds);
    }
}
BENCHMARK(BM_NavCrowd100Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
