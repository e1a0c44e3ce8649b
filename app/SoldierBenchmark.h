#pragma once

#include <string>

#include "engine/platform/CommandLine.h"

/// The `soldiers` scenario, headless and on the game loop's one thread: soldier prefabs with their
/// whole behaviour (senses, states, nav agent, animator, gun) round the player in the crowd
/// arena's yard, with a volley of enemy bullets kept in flight (see SoldierYard and BulletVolley),
/// for 1 200 fixed steps of 1/60 s, one per frame; prints one JSON line of the frame time's
/// percentiles and those of its parts: "ai" (every Update, routines and delayed calls), "crowd"
/// (the agents' step), "anim" (the animators) and "physics" (the physics step).
class SoldierBenchmark {
public:
    static constexpr int kDefaultSoldiers = 97;
    static constexpr int kDefaultBullets = 300;

    /// Runs it; returns the process exit code. The nav mesh bake is cached under `navMeshCache`
    /// ("" for none).
    static int Run(const eng::CommandLine& options, const std::string& navMeshCache);
};
