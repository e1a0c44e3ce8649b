#pragma once

#include "engine/platform/CommandLine.h"

/// The `crowd` scenario, headless and on the game loop's one thread: agents chase a target through
/// a field of boxes while bullets fly (see CrowdArena and CrowdScenario), for 1 200 fixed steps of
/// 1/60 s, one per frame; prints one JSON line of the frame time's percentiles and those of its
/// parts (the agents' own work, the bullets', the crowd's step and the physics step).
class CrowdBenchmark {
public:
    static constexpr int kDefaultAgents = 97;
    static constexpr int kDefaultBullets = 300;

    /// Runs it; returns the process exit code. The nav mesh bake is cached under `navMeshCache`
    /// ("" for none).
    static int Run(const eng::CommandLine& options, const std::string& navMeshCache);
};
