#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using eng::Vector3;

constexpr int kBones = 12;  // per rig, in a chain, each a hit box on a kinematic body

/// `rigs` rigs in a row along X, 2 m apart: a root and a chain of bones under it.
struct RigRow {
    explicit RigRow(int rigs) {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        for (int r = 0; r < rigs; ++r) {
            eng::Transform& root = eng::GameObject::Create("Rig").transform();
            root.SetPosition({2.0f * static_cast<float>(r), 0, 0});
            eng::Transform* parent = &root;
            for (int b = 0; b < kBones; ++b) {
                eng::GameObject& bone = eng::GameObject::Create("Bone");
                bone.transform().SetParent(parent, false);
                bone.transform().SetLocalPosition({0, 0.15f, 0});
                bone.AddComponent<eng::BoxCollider>().SetSize({0.2f, 0.15f, 0.2f});
                bone.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
                parent = &bone.transform();
            }
            roots.push_back(&root);
        }
        world.Step(0.02);
    }
    eng::World world;
    std::vector<eng::Transform*> roots;
};

// One rig turns, then one sight line: what a soldier's own update costs the next query. Flat in
// the number of rigs, since only what moved is synced.
void BM_PhysicsSyncOneRigMovedThenLinecast(benchmark::State& state) {
    RigRow row(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        row.roots[next]->SetEulerAngles({0, angle, 0});
        next = (next + 1) % row.roots.size();
        benchmark::DoNotOptimize(eng::Physics::Linecast({-5, 1, 5}, {-5, 1, -5}));
    }
}
BENCHMARK(BM_PhysicsSyncOneRigMovedThenLinecast)->Arg(10)->Arg(100)->Arg(1000);

// Every rig turns, then one query: the sync after the animators have posed every bone, linear in
// the number of bones.
void BM_PhysicsSyncEveryRigMoved(benchmark::State& state) {
    RigRow row(static_cast<int>(state.range(0)));
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        for (eng::Transform* root : row.roots) root->SetEulerAngles({0, angle, 0});
        eng::Physics::SyncTransforms();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
}
BENCHMARK(BM_PhysicsSyncEveryRigMoved)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
