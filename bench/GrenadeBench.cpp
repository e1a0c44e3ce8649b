#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "engine/platform/Prefs.h"
#include "game/GameTypes.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerGrenadeProjectile.h"

namespace {

using eng::Vector3;

/// The proving ground after two seconds of play, with the player's arc predictor at hand.
struct Ground {
    Ground() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        eng::Prefs::Open("/tmp/kelvane-bench-prefs");
        Kelvane::RegisterGameTypes();
        world.clock().captureDeltaTime = 1.0f / 60;
        eng::SceneManager::LoadSceneNow("ProvingGround");
        for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
        player = Kelvane::PlayerBehaviour::GetInstance();
        projectile = player->gameObject().GetComponentInChildren<Kelvane::PlayerGrenadeProjectile>();
    }

    eng::World world;
    Kelvane::PlayerBehaviour* player = nullptr;
    Kelvane::PlayerGrenadeProjectile* projectile = nullptr;
};

void Predict(benchmark::State& state, const Vector3& start, const Vector3& velocity, Ground& ground) {
    std::size_t points = 0;
    for (auto _ : state) {
        const std::vector<Vector3> arc = ground.projectile->CalculateGrenadePositions(start, velocity);
        points = arc.size();
        benchmark::DoNotOptimize(arc.data());
    }
    state.counters["points"] = static_cast<double>(points);
}

// The arc the player sees while aiming a grenade: from the hand along the camera, down to the ground.
void BM_GrenadeArcFromTheHand(benchmark::State& state) {
    Ground ground;
    const Vector3 start = ground.player->grenadeSettings.GrenadePosition->position();
    Predict(state, start, ground.player->GetGreandeVelocity(), ground);
}
BENCHMARK(BM_GrenadeArcFromTheHand)->Unit(benchmark::kMicrosecond);

// The longest search: high above the level, the arc meets nothing and runs to its bound.
void BM_GrenadeArcMeetingNothing(benchmark::State& state) {
    Ground ground;
    Predict(state, {0, 500, 0}, {0, 7, 10}, ground);
}
BENCHMARK(BM_GrenadeArcMeetingNothing)->Unit(benchmark::kMicrosecond);

}  // namespace
