#pragma once

#include <string>

namespace eng {

/// The simulated Kestrel ad network of the current world: ad units of an application served as
/// banners (KestrelBanner), interstitials (KestrelInterstitial) and rewarded videos
/// (KestrelRewarded). Nothing leaves the machine: fill, latency and durations come from
/// AdSimulation. Every callback arrives on the main thread from the frame loop. Main thread only.
class KestrelAds {
public:
    /// The device id under which this platform asks for test ads.
    static constexpr const char* kSimulatorDevice = "SIMULATOR";

    /// Starts the network for the application (see KestrelSampleIds for the id format). A malformed
    /// id is logged and leaves the network off: every load then fails. Loads may be asked for before
    /// this is called but fail the same way.
    static void Initialize(const std::string& appId);
    static bool IsInitialized();

    /// Whether the application is paused while a full-screen ad covers it and the app is in the
    /// background. The option exists for iOS; on this platform it is kept and has no effect.
    static void SetPauseOnBackground(bool pause);
    static bool PausesOnBackground();
};

}  // namespace eng
