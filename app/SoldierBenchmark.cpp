#include "SoldierBenchmark.h"

#include "BenchmarkLoop.h"
#include "BenchmarkReport.h"
#include "BulletVolley.h"
#include "PhaseTimer.h"
#include "SoldierYard.h"
#include "TimeSamples.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "engine/nav/Navigation.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/player/PlayerBehaviour.h"

namespace {

constexpr int kTweensPerSoldier = 12;

}  // namespace

int SoldierBenchmark::Run(const eng::CommandLine& options, const std::string& navMeshCache) {
    const std::int64_t frames = options.frames.value_or(BenchmarkLoop::kDefaultFrames);
    const std::uint32_t seed = options.seed.value_or(0);
    const int soldiers = options.agents.value_or(kDefaultSoldiers);
    const int bullets = options.bullets.value_or(kDefaultBullets);

    eng::World world;
    BenchmarkLoop::UseFixedStep(world);
    // The marks go round systems made by the services below: the physics step (the first
    // fixed-step system, made with the first collider), the crowd's after-update step and the
    // animators' system. "ai" is what runs between the last fixed step and the first
    // after-update system: every Update, the routines and the delayed calls.
    PhaseTimer physics(world);
    physics.StartAt(eng::FramePhase::FixedStep);
    PhaseTimer ai(world);
    ai.StopAt(eng::FramePhase::AfterUpdate);
    PhaseTimer crowd(world);
    crowd.StartAt(eng::FramePhase::AfterUpdate);
    eng::Navigation& navigation = world.Service<eng::Navigation>();
    crowd.StopAt(eng::FramePhase::AfterUpdate);
    navigation.SetCacheDirectory(navMeshCache);
    world.Service<eng::TweenScheduler>();
    // Each soldier keeps a few tweens going (its animator blends, its gun's cooldown).
    eng::Tweens::SetCapacity(kTweensPerSoldier * soldiers, kTweensPerSoldier * soldiers);
    PhaseTimer anim(world);
    anim.StartAt(eng::FramePhase::Tweens);

    SoldierYard yard;
    if (!yard.Build(seed, soldiers))
        return 1;
    physics.StopAt(eng::FramePhase::FixedStep);
    ai.StartAt(eng::FramePhase::FixedStep);
    anim.StopAt(eng::FramePhase::Animation);
    auto& volley = eng::GameObject::Create("Volley").AddComponent<BulletVolley>();
    volley.Configure(*yard.bullet, yard.muzzles, yard.player->transform(), bullets, seed);

    double inFlight = 0;
    const TimeSamples frameTimes = BenchmarkLoop::Run(world, frames, [&] { inFlight += volley.inFlight(); });
    int alive = 0;
    for (const auto& soldier : yard.soldiers) alive += soldier && soldier->IsAlive() ? 1 : 0;
    BenchmarkReport("soldiers", frames)
        .AddPercentiles("frame", frameTimes)
        .AddPercentiles("ai", ai.samples())
        .AddPercentiles("crowd", crowd.samples())
        .AddPercentiles("anim", anim.samples())
        .AddPercentiles("physics", physics.samples())
        .Add("soldiers", soldiers)
        .Add("soldiers_alive", alive)
        .Add("volley_bullets_mean", inFlight / static_cast<double>(frames))
        .Add("seed", static_cast<std::int64_t>(seed))
        .Print();
    return 0;
}
