#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using eng::Vector3;

constexpr int kBlocks = 40;          // a city of kBlocks × kBlocks buildings
constexpr float kBlockSize = 25.0f;  // metres per block, street included

/// Adds a box's 12 triangles (fronts outwards) to the mesh.
void AddBox(eng::TriangleMesh& mesh, const Vector3& low, const Vector3& high) {
    const auto base = static_cast<std::int32_t>(mesh.vertices.size());
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
    const std::int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        for (const std::int32_t i : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh.indices.push_back(base + i);
    }
}

/// One static mesh of ground and buildings of varied heights, about a kilometre across.
std::shared_ptr<eng::TriangleMesh> City() {
    auto mesh = std::make_shared<eng::TriangleMesh>();
    const float extent = kBlocks * kBlockSize;
    AddBox(*mesh, {0, -1, 0}, {extent, 0, extent});
    for (int x = 0; x < kBlocks; ++x) {
        for (int z = 0; z < kBlocks; ++z) {
            const float height = 10.0f + static_cast<float>((x * 7 + z * 13) % 11) * 8.0f;
            const Vector3 low{x * kBlockSize + 4, 0, z * kBlockSize + 4};
            AddBox(*mesh, low, low + Vector3{kBlockSize - 8, height, kBlockSize - 8});
        }
    }
    return mesh;
}

/// Rays from above the streets, slanting down into the buildings: the same 500 every run.
std::vector<std::pair<Vector3, Vector3>> Rays() {
    std::vector<std::pair<Vector3, Vector3>> rays;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const float extent = kBlocks * kBlockSize;
    for (int i = 0; i < 500; ++i) {
        const Vector3 origin{next() * extent, 2 + next() * 60, next() * extent};
        const Vector3 direction = Vector3{next() * 2 - 1, -0.2f - next(), next() * 2 - 1}.normalized();
        rays.emplace_back(origin, direction);
    }
    return rays;
}

/// Bullet's own closest-hit rayTest over the rays, each `length` times its direction; returns the
/// number of hits.
std::int64_t RawBulletRays(btDiscreteDynamicsWorld& bullet,
                           const std::vector<std::pair<Vector3, Vector3>>& rays, float length = 2000) {
    std::int64_t hits = 0;
    for (const auto& [origin, direction] : rays) {
        const btVector3 from(origin.x, origin.y, origin.z);
        const btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * length;
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        bullet.rayTest(from, to, callback);
        hits += callback.hasHit();
    }
    return hits;
}

struct CityWorld {
    CityWorld() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::GameObject::Create("City").AddComponent<eng::MeshCollider>().SetMesh(City());
        world.Step(0.02);
    }
    eng::World world;
};

// 500 closest-hit rays through our query API over the city mesh. Between iterations (outside the
// timed part) the same rays go straight into Bullet on the same world; vsBullet is our time over
// Bullet's, measured side by side in one run.
void BM_PhysicsRaycastCity500(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CityWorld city;
    const auto rays = Rays();
    btDiscreteDynamicsWorld& bullet = city.world.Service<eng::detail::PhysicsWorld>().dynamics();
    eng::RaycastHit hit;
    std::int64_t hits = 0;
    std::int64_t queries = 0;
    std::uint64_t allocations = 0;
    Clock::duration ours{};
    Clock::duration raw{};
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        const auto start = Clock::now();
        for (const auto& [origin, direction] : rays)
            hits += eng::Physics::Raycast(origin, direction, &hit, 2000);
        ours += Clock::now() - start;
        allocations += AllocationCounter::Count() - before;
        queries += static_cast<std::int64_t>(rays.size());
        state.PauseTiming();
        const auto rawStart = Clock::now();
        benchmark::DoNotOptimize(RawBulletRays(bullet, rays));
        raw += Clock::now() - rawStart;
        state.ResumeTiming();
    }
    state.counters["allocs/query"] = static_cast<double>(allocations) / static_cast<double>(queries);
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(queries);
    state.counters["vsBullet"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(raw);
}
BENCHMARK(BM_PhysicsRaycastCity500)->Unit(benchmark::kMicrosecond);

// The same rays straight into Bullet's rayTest on the same world: the floor our API is measured against.
void BM_PhysicsRaycastCity500RawBullet(benchmark::State& state) {
    CityWorld city;
    const auto rays = Rays();
    btDiscreteDynamicsWorld& bullet = city.world.Service<eng::detail::PhysicsWorld>().dynamics();
    std::int64_t hits = 0;
    std::int64_t queries = 0;
    for (auto _ : state) {
        hits += RawBulletRays(bullet, rays);
        queries += static_cast<std::int64_t>(rays.size());
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(queries);
}
BENCHMARK(BM_PhysicsRaycastCity500RawBullet)->Unit(benchmark::kMicrosecond);

// 300 segment tests of 30 m across the city (line-of-sight checks). Between iterations the same
// segments go straight into Bullet's rayTest on the same world; vsBullet is our time over Bullet's.
void BM_PhysicsLinecastCity300(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CityWorld city;
    auto rays = Rays();
    rays.resize(300);
    auto segments = rays;
    for (auto& [origin, direction] : segments) direction = direction * 30;
    btDiscreteDynamicsWorld& bullet = city.world.Service<eng::detail::PhysicsWorld>().dynamics();
    eng::RaycastHit hit;
    std::int64_t queries = 0;
    Clock::duration ours{};
    Clock::duration raw{};
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const auto& [origin, direction] : rays)
            benchmark::DoNotOptimize(eng::Physics::Linecast(origin, origin + direction * 30, &hit));
        ours += Clock::now() - start;
        queries += static_cast<std::int64_t>(rays.size());
        state.PauseTiming();
        const auto rawStart = Clock::now();
        benchmark::DoNotOptimize(RawBulletRays(bullet, segments, 1));
        raw += Clock::now() - rawStart;
        state.ResumeTiming();
    }
    state.counters["allocs/query"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(queries);
    state.counters["vsBullet"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(raw);
}
BENCHMARK(BM_PhysicsLinecastCity300)->Unit(benchmark::kMicrosecond);

}  // namespace
