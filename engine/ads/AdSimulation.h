#pragma once

#include <cstdint>

#include "engine/ads/AdSimulationSettings.h"

namespace eng {

/// The knobs of the simulated ad networks. No real ad network is reached: both networks decide fill
/// or failure from these settings and a random generator of their own (apart from the game's
/// `Random`), so one seed replays the same ads.
class AdSimulation {
public:
    /// Seeds the networks of worlds whose ads start from now on (the application passes `--seed`).
    static void SetSeed(std::uint32_t seed);
    static std::uint32_t seed();

    /// The current world's settings, read from the content's `ads.json` on first use. Changes apply
    /// to loads, shows and fill attempts that start afterwards.
    static AdSimulationSettings& Settings();
};

}  // namespace eng
