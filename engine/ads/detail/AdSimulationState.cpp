#include "engine/ads/detail/AdSimulationState.h"

#include "engine/ads/AdSimulation.h"

namespace eng::detail {

AdSimulationState::AdSimulationState(World&)
    : settings(AdSimulationSettings::LoadFromContent()), random_(AdSimulation::seed()) {}

bool AdSimulationState::Fills(float rate) {
    // Drawn for every request, so the sequence of draws does not depend on the rate.
    const float draw = random_.Value();
    return rate >= 1 || draw < rate;
}

}  // namespace eng::detail
