#pragma once

#include <cmath>

#include "engine/ads/AdScreen.h"
#include "engine/ads/AdSimulation.h"
#include "support/TestWorld.h"

namespace test {

/// A test world whose simulated ad networks run on known settings: every load and fill attempt
/// succeeds after 0.1 s, full-screen ads stay up for 1 s, a banner's advertiser keeps the person
/// for 0.5 s. Frames last 0.02 s.
class AdWorld : public TestWorld {
public:
    AdWorld() : TestWorld(0.02f) {
        eng::AdSimulationSettings& s = settings();
        s = {};
        s.kestrel.loadSeconds = 0.1f;
        s.kestrel.interstitialSeconds = 1;
        s.kestrel.rewardedSeconds = 1;
        s.kestrel.returnSeconds = 0.5f;
        s.pylon.readySeconds = 0.1f;
        s.pylon.fullScreenSeconds = 1;
    }

    eng::AdSimulationSettings& settings() { return eng::AdSimulation::Settings(); }
    eng::AdScreen& screen() { return world().Service<eng::AdScreen>(); }
    /// Steps frames until `seconds` more have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / 0.02f))); }
};

}  // namespace test
