/*
 * Adds systems that hold this timer's address, so it must outlive the world's steps.
 */
#include "PhaseTimer.h"

void PhaseTimer::StartAt(eng::FramePhase phase) {
    world_.AddSystem(phase, [this] { start_ = TimeSamples::Clock::now(); });
}

void PhaseTimer::StopAt(eng::FramePhase phase) {
    world_.AddSystem(phase, [this] { samples_.AddSince(start_); });
}
