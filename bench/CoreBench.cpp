#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "engine/core/world/World.h"

namespace {

class EmptyUpdate : public eng::Behaviour {
protected:
    void Update() override {}
};

class Payload : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<Payload> peer;
    float speed = 1;
    eng::Vector3 offset;
    static void Reflect(eng::TypeBuilder<Payload>& t) {
        t.Field<&Payload::target>("target")
            .Field<&Payload::peer>("peer")
            .Field<&Payload::speed>("speed")
            .Field<&Payload::offset>("offset");
    }
};

void RegisterBenchTypes() {
    static const bool once = [] {
        eng::RegisterType<EmptyUpdate, eng::Behaviour>("BenchEmptyUpdate");
        eng::RegisterType<Payload, eng::Behaviour>("BenchPayload");
        return true;
    }();
    (void)once;
}

// Per-frame cost of dispatching Update to 10 000 behaviours on 1 000 objects; a steady frame
// allocates nothing.
void BM_DispatchUpdate10k(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::World world;
    world.clock().captureDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 1000; ++i) {
        auto& go = eng::GameObject::Create("o");
        for (int j = 0; j < 10; ++j) go.AddComponent<EmptyUpdate>();
    }
    world.Step(0);  // first frame: Start for everyone
    world.Step(0);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(0);
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["s_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DispatchUpdate10k)->Unit(benchmark::kMicrosecond);

eng::Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await eng::NextFrame();
        co_await eng::Seconds(0.05f);
    }
}

// A steady frame with per-frame behaviours and waiting routines: it must not touch the heap.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::World world;
    world.clock().captureDeltaTime = 1.0f / 60.0f;
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& go = eng::GameObject::Create("o");
        auto& b = go.AddComponent<EmptyUpdate>();
        if (i % 5 == 0)
            b.StartRoutine(Ticker(ticks));
    }
    for (int i = 0; i < 10; ++i) world.Step(0);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

// Copying a 10-object prefab hierarchy with two reflected components each and internal references.
void BM_CopyPrefab10(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    RegisterBenchTypes();
    eng::World world;
    // A template as the prefab store keeps it: dormant, so copies come out live.
    auto& root = world.CreateObject("root", false, world.activeScene(), true);
    eng::GameObject* previous = &root;
    for (int i = 0; i < 9; ++i) {
        auto& child = eng::GameObject::Create("child");
        child.transform().SetParent(i % 3 == 0 ? &root.transform() : &previous->transform());
        previous = &child;
    }
    std::vector<eng::GameObject*> all{&root};
    for (auto* t : root.GetComponentsInChildren<eng::Transform>(true)) {
        if (&t->gameObject() != &root)
            all.push_back(&t->gameObject());
    }
    for (auto* go : all) {
        auto& p = go->AddComponent<Payload>();
        p.target = &root;
        go->AddComponent<EmptyUpdate>();
    }
    for (auto _ : state) {
        eng::GameObject& copy = eng::Instantiate(root);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyPrefab10)->Unit(benchmark::kMicrosecond);

// A 16-deep chain of offset, rotated and slightly non-uniformly scaled objects: every world query
// on the leaf walks all sixteen levels.
class TransformChain {
public:
    static constexpr int kDepth = 16;

    TransformChain() {
        eng::Transform* parent = nullptr;
        for (int i = 0; i < kDepth; ++i) {
            eng::Transform& link = eng::GameObject::Create("link").transform();
            link.SetParent(parent, false);
            link.SetLocalPosition({1.0f, 0.5f, 0.25f});
            link.SetLocalRotation(eng::Quaternion::Euler(10.0f + static_cast<float>(i), 20.0f, 5.0f));
            link.SetLocalScale({1.01f, 1.0f, 0.99f});
            parent = &link;
        }
        leaf_ = parent;
    }

    const eng::Transform& leaf() const { return *leaf_; }

private:
    eng::World world_;
    eng::Transform* leaf_ = nullptr;
};

template <class Query>
void BM_TransformChainLeaf(benchmark::State& state, Query query) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    const TransformChain chain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(query(chain.leaf()));
    }
}
BENCHMARK_CAPTURE(BM_TransformChainLeaf, position, [](const eng::Transform& t) { return t.position(); });
BENCHMARK_CAPTURE(BM_TransformChainLeaf, rotation, [](const eng::Transform& t) { return t.rotation(); });
BENCHMARK_CAPTURE(BM_TransformChainLeaf, TransformPoint, [](const eng::Transform& t) {
    return t.TransformPoint({0.5f, -1.0f, 2.0f});
});

}  // namespace
