/*
 * Keeps the seed in one process-wide variable, while the settings live in a service of the current
 * world and so differ between worlds.
 */
#include "engine/ads/AdSimulation.h"

#include "engine/ads/detail/AdSimulationState.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

std::uint32_t g_seed = 0;

}  // namespace

void AdSimulation::SetSeed(std::uint32_t seed) {
    g_seed = seed;
}

std::uint32_t AdSimulation::seed() {
    return g_seed;
}

AdSimulationSettings& AdSimulation::Settings() {
    return World::Current().Service<detail::AdSimulationState>().settings;
}

}  // namespace eng
