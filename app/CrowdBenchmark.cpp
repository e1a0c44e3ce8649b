/*
 * Runs the crowd scenario and reports it. Its timers measure by position: a phase runs its systems
 * in the order they were added, so each start mark goes in before the system it times exists and
 * each stop mark after. Moving a call between them changes what is measured.
 */
#include "CrowdBenchmark.h"

#include <cstdio>

#include "BenchmarkLoop.h"
#include "BenchmarkReport.h"
#include "CrowdArena.h"
#include "CrowdScenario.h"
#include "PhaseTimer.h"
#include "TimeSamples.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "engine/nav/Navigation.h"

int CrowdBenchmark::Run(const eng::CommandLine& options, const std::string& navMeshCache) {
    const std::int64_t frames = options.frames.value_or(BenchmarkLoop::kDefaultFrames);
    const std::uint32_t seed = options.seed.value_or(0);
    const int agents = options.agents.value_or(kDefaultAgents);
    const int bullets = options.bullets.value_or(kDefaultBullets);

    eng::World world;
    BenchmarkLoop::UseFixedStep(world);
    // The physics step is the world's first fixed-step system, made with the first collider; the
    // crowd's is the navigation's after-update system.
    PhaseTimer physics(world);
    physics.StartAt(eng::FramePhase::FixedStep);
    PhaseTimer crowd(world);
    crowd.StartAt(eng::FramePhase::AfterUpdate);
    // The first request makes the service and with it the after-update system, which so lands
    // between the crowd's two marks.
    eng::Navigation& navigation = world.Service<eng::Navigation>();
    crowd.StopAt(eng::FramePhase::AfterUpdate);
    // Set before arena.Build, which does the bake.
    navigation.SetCacheDirectory(navMeshCache);

    CrowdArena arena;
    // Build has already told stderr why it failed; no JSON line is printed then.
    if (!arena.Build(seed, agents))
        return 1;
    physics.StopAt(eng::FramePhase::FixedStep);
    auto& scenario = eng::GameObject::Create("Scenario").AddComponent<CrowdScenario>();
    // The scenario keeps a pointer to the arena, so the arena must live until the last step.
    scenario.Configure(arena, bullets, seed);

    const TimeSamples frameTimes = BenchmarkLoop::Run(world, frames);
    // Gives 0 when no ray was cast, as in a run of no frames; 30 sightings in 120 rays give 0.25.
    const auto share = [](std::int64_t part, std::int64_t whole) {
        return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    BenchmarkReport("crowd", frames)
        .AddPercentiles("frame", frameTimes)
        .AddPercentiles("agents", scenario.agentTimes())
        .AddPercentiles("bullets", scenario.bulletTimes())
        .AddPercentiles("crowd", crowd.samples())
        .AddPercentiles("physics", physics.samples())
        .Add("agents", agents)
        .Add("bullets", bullets)
        .Add("seed", static_cast<std::int64_t>(seed))
        .Add("sighted_share", share(scenario.sightings(), scenario.sightRays()))
        .Add("bullet_hits", scenario.bulletHits())
        .Print();
    return 0;
}
