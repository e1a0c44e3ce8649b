#pragma once

#include "TimeSamples.h"
#include "engine/core/world/World.h"

/// Times a stretch of every frame between two marks placed among the world's systems: each mark
/// runs after the systems its phase holds when it is placed (a phase runs its systems in the order
/// they were added).
class PhaseTimer {
public:
    explicit PhaseTimer(eng::World& world) : world_(world) {}
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

    /// Places the start mark; call once.
    void StartAt(eng::FramePhase phase);
    /// Places the stop mark; call once.
    void StopAt(eng::FramePhase phase);
    const TimeSamples& samples() const { return samples_; }

private:
    eng::World& world_;
    TimeSamples::Clock::time_point start_;
    TimeSamples samples_;
};
