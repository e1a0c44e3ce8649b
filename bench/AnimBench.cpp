#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "AllocationCounter.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/detail/AnimatorSystem.h"
#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"

namespace {

constexpr int kHumanoids = 200;
constexpr float kFrame = 1.0f / 60.0f;

/// Holds both hands on a point in front of the chest, as a soldier's hands hold a rifle.
class HandsOnRifle : public eng::Behaviour {
protected:
    void OnAnimatorIK(int) override {
        auto& animator = *GetComponent<eng::Animator>();
        const eng::Vector3 grip = transform().TransformPoint({0.05f, 1.3f, 0.35f});
        const eng::Vector3 stock = transform().TransformPoint({0.15f, 1.35f, 0.05f});
        animator.SetIKPosition(eng::AvatarIKGoal::LeftHand, grip);
        animator.SetIKPositionWeight(eng::AvatarIKGoal::LeftHand, 1);
        animator.SetIKPosition(eng::AvatarIKGoal::RightHand, stock);
        animator.SetIKPositionWeight(eng::AvatarIKGoal::RightHand, 1);
    }
};

// 200 soldiers from the shipped rig and controller: a 2D locomotion blend on the base layer, the
// masked aiming layer above it with its IK pass, both hands solved every frame. Each walks its own
// direction, so the blends differ. Times the world's animation phase, called directly.
void BM_Animate200Humanoids(benchmark::State& state) {
    eng::Log::SetStderrThreshold(eng::LogLevel::Error);
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    eng::World world;
    world.clock().captureDeltaTime = kFrame;
    const auto controller =
        world.Service<eng::AnimationLibrary>().Controller("anim/controllers/Soldier.json");
    for (int i = 0; i < kHumanoids; ++i) {
        eng::GameObject& soldier = eng::GameObject::Create("Soldier");
        soldier.transform().SetPosition(
            {static_cast<float>(i % 20) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f});
        soldier.AddComponent<eng::Rig>().SetRigPath("anim/rigs/Humanoid.json");
        auto& animator = soldier.AddComponent<eng::Animator>();
        animator.SetController(controller);
        const float angle = static_cast<float>(i) * 0.7f;
        animator.SetFloat("Forward", std::cos(angle));
        animator.SetFloat("Strafe", std::sin(angle));
        soldier.AddComponent<HandsOnRifle>();
    }
    world.Step(kFrame);
    auto& animation = world.Service<eng::detail::AnimatorSystem>();
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        animation.Evaluate(kFrame);
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["humanoids"] = kHumanoids;
}
BENCHMARK(BM_Animate200Humanoids)->Unit(benchmark::kMicrosecond);

}  // namespace
