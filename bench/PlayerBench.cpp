#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"
#include "engine/platform/Prefs.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The proving ground, stepped at 60 Hz, with clocks around the two phases in which the game's
/// behaviours run: Update (with routines and delayed calls) and LateUpdate. In this scene every
/// behaviour there belongs to the player, its weapons, its camera or its input.
class ProvingGround {
public:
    ProvingGround() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        eng::Prefs::Open("/tmp/kelvane-bench-prefs");
        Kelvane::RegisterGameTypes();
        world.clock().captureDeltaTime = kDt;
        eng::SceneManager::LoadSceneNow("ProvingGround");
        // Update starts after the input and the frame's fixed steps (none in some frames): the last of
        // these marks left before it is when Update starts.
        world.AddSystem(eng::FramePhase::Input, [this] { updateStart_ = Clock::now(); });
        world.AddSystem(eng::FramePhase::FixedStep, [this] { updateStart_ = Clock::now(); });
        world.AddSystem(eng::FramePhase::AfterUpdate, [this] { hooks_ += Clock::now() - updateStart_; });
        world.AddSystem(eng::FramePhase::Animation, [this] { lateStart_ = Clock::now(); });
        world.AddSystem(eng::FramePhase::Render, [this] { hooks_ += Clock::now() - lateStart_; });
        for (int i = 0; i < 120; ++i) world.Step(kDt);  // the change of weapon is over, the camera settled
    }
    ~ProvingGround() { Kelvane::InputController::SetHorizontalMovement(0); }

    /// Steps one frame; returns the time the game's behaviours took in it.
    Clock::duration Frame() {
        hooks_ = {};
        world.Step(kDt);
        return hooks_;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    eng::World world;

private:
    Clock::time_point updateStart_;
    Clock::time_point lateStart_;
    Clock::duration hooks_{};
};

void Report(benchmark::State& state, Clock::duration hooks, std::int64_t frames, std::uint64_t allocations) {
    const double perFrame =
        std::chrono::duration<double, std::milli>(hooks).count() / static_cast<double>(frames);
    state.counters["player_ms_per_frame"] = perFrame;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

// The player standing still, armed: a whole frame, the player's share of it, and the heap
// allocations of a steady frame (none expected).
void BM_ProvingGroundIdle(benchmark::State& state) {
    ProvingGround ground;
    Clock::duration hooks{};
    std::int64_t frames = 0;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        hooks += ground.Frame();
        ++frames;
    }
    Report(state, hooks, frames, AllocationCounter::Count() - before);
}
BENCHMARK(BM_ProvingGroundIdle)->Unit(benchmark::kMicrosecond);

// The player strafing to and fro with the trigger held and the magazine kept full: bullets in
// flight, a shot at the rate of fire, the fire state restarted every frame.
void BM_ProvingGroundStrafingAndFiring(benchmark::State& state) {
    ProvingGround ground;
    Kelvane::PlayerWeapon& weapon = *Kelvane::PlayerBehaviour::GetInstance()->CurrentWeaponBehaviour();
    Clock::duration hooks{};
    std::int64_t frames = 0;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        Kelvane::InputController::SetHorizontalMovement((frames / 60) % 2 == 0 ? 1.0f : -1.0f);
        weapon.BulletsInMag = weapon.MagCapacity;
        const auto request = Clock::now();
        Zorvik::Events::FireRequested.Call();
        hooks += Clock::now() - request;
        hooks += ground.Frame();
        ++frames;
    }
    Report(state, hooks, frames, AllocationCounter::Count() - before);
}
BENCHMARK(BM_ProvingGroundStrafingAndFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
