#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 600;
constexpr float kFrame = 1.0f / 60.0f;

// Set up as the game does it: linear easing, room for 500 tweens and 100 sequences.
void ConfigureLikeTheGame(eng::World& world) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    world.clock().captureDeltaTime = kFrame;
    eng::Tweens::Init(false, false, eng::TweenLogLevel::ErrorsOnly);
    eng::Tweens::SetCapacity(500, 100);
    eng::Tweens::SetDefaultEase(eng::Ease::Linear);
}

// Times only the tween phase of a frame, called directly; the first world frame has started every
// tween already. Endless yoyo loops keep all of them running.
void RunFrames(benchmark::State& state, eng::World& world) {
    world.Step(kFrame);
    eng::TweenScheduler& scheduler = eng::Tweens::Scheduler();
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        scheduler.Update(kFrame, kFrame);
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["tweens"] = eng::Tweens::TotalPlaying();
}

// 300 float and 300 Vector3 tweens of plain values.
void BM_TweenUpdate600(benchmark::State& state) {
    eng::World world;
    ConfigureLikeTheGame(world);
    std::vector<float> floats(kTweens / 2);
    std::vector<eng::Vector3> vectors(kTweens / 2);
    for (int i = 0; i < kTweens / 2; ++i) {
        float* f = &floats[static_cast<std::size_t>(i)];
        eng::Vector3* v = &vectors[static_cast<std::size_t>(i)];
        eng::Tweens::To([f] { return *f; }, [f](float x) { *f = x; }, 10.0f,
                        1.0f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, eng::LoopType::Yoyo);
        eng::Tweens::To([v] { return *v; }, [v](eng::Vector3 x) { *v = x; }, eng::Vector3{1, 2, 3}, 2.0f)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
    RunFrames(state, world);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vectors.data());
}
BENCHMARK(BM_TweenUpdate600);

// 600 tweens of 300 transforms (local position and one scale axis), each bound to its object, so
// every update also checks that the object is alive.
void BM_TweenUpdate600Bound(benchmark::State& state) {
    eng::World world;
    ConfigureLikeTheGame(world);
    for (int i = 0; i < kTweens / 2; ++i) {
        eng::Transform& t = eng::GameObject::Create("tweened").transform();
        eng::TweenShortcuts::MoveLocal(t, {5, 0, 5}, 1.5f).SetLoops(-1, eng::LoopType::Yoyo);
        eng::TweenShortcuts::ScaleX(t, 2, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::OutBack);
    }
    RunFrames(state, world);
}
BENCHMARK(BM_TweenUpdate600Bound);

}  // namespace
