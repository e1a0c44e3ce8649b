#include <benchmark/benchmark.h>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"

namespace {

// Unloading a scene of N roots: the cost per root stays flat as the scene grows.
void BM_UnloadSceneRoots(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::World world;
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const eng::SceneHandle scene = world.CreateScene("bulk", -1);
        for (int i = 0; i < roots; ++i) world.CreateObject("root", false, scene);
        state.ResumeTiming();
        world.UnloadScene(scene);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnloadSceneRoots)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Hanging one object under another in a scene of N roots, and back: flat in N.
void BM_ReparentAmongRoots(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::World world;
    for (int i = 0; i < state.range(0); ++i) eng::GameObject::Create("root");
    eng::GameObject& parent = eng::GameObject::Create("parent");
    eng::GameObject& child = eng::GameObject::Create("child");
    for (auto _ : state) {
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetParent(nullptr, false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReparentAmongRoots)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
