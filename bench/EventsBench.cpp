#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/core/object/Object.h"
#include "game/framework/events/Event.h"

namespace {

constexpr int kSubscribers = 8;

struct Counter {
    long* total = nullptr;
    void Increment() { ++*total; }
};

void BM_EventRaise8(benchmark::State& state) {
    long total = 0;
    std::array<Counter, kSubscribers> counters;
    Zorvik::Event<> event{"Bench"};
    for (Counter& counter : counters) {
        counter.total = &total;
        event += {&counter, &Counter::Increment};
    }
    for (auto _ : state) {
        event.Call();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventRaise8);

// Subscribers that are engine objects, as components are.
struct ObjectCounter : eng::Object {
    long* total = nullptr;
    void Increment() { ++*total; }
};

void BM_EventRaise8Objects(benchmark::State& state) {
    long total = 0;
    std::array<ObjectCounter, kSubscribers> counters;
    Zorvik::Event<> event{"Bench"};
    for (ObjectCounter& counter : counters) {
        counter.total = &total;
        event += {&counter, &ObjectCounter::Increment};
    }
    for (auto _ : state) {
        event.Call();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventRaise8Objects);

// The baseline the event is measured against: the same handlers behind std::function.
void BM_StdFunctionLoop8(benchmark::State& state) {
    long total = 0;
    std::array<Counter, kSubscribers> counters;
    std::vector<std::function<void()>> handlers;
    for (Counter& counter : counters) {
        counter.total = &total;
        handlers.emplace_back([&counter] { counter.Increment(); });
    }
    for (auto _ : state) {
        for (const auto& handler : handlers) handler();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StdFunctionLoop8);

}  // namespace
