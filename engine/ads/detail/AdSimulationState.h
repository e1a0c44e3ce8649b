#pragma once

#include "engine/ads/AdSimulationSettings.h"
#include "engine/core/math/RandomGenerator.h"

namespace eng {
class World;
}

namespace eng::detail {

/// One world's simulation settings and the generator that both networks draw their fills from.
class AdSimulationState {
public:
    explicit AdSimulationState(World& world);

    /// Draws whether a request is filled at `rate` (0 to 1): a rate of 1 always fills, 0 never.
    bool Fills(float rate);

    AdSimulationSettings settings;

private:
    RandomGenerator random_;
};

}  // namespace eng::detail
