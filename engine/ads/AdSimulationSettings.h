#pragma once

#include <string>
#include <vector>

namespace eng {

/// How the simulated ad networks behave: how often a request is filled, how long loads take and how
/// long full-screen ads stay up. Every duration is in real seconds. Read from `ads.json` under the
/// content root (format in content/README.md).
struct AdSimulationSettings {
    struct Kestrel {
        /// Chance, 0 to 1, that a load is filled; 1 fills every load and 0 none.
        float fillRate = 1;
        /// From a load to its loaded or failed callback.
        float loadSeconds = 1;
        /// An interstitial closes by itself after this long.
        float interstitialSeconds = 5;
        /// A rewarded video plays this long before it pays.
        float rewardedSeconds = 5;
        /// What a finished rewarded video pays.
        double rewardAmount = 10;
        std::string rewardType = "coins";
        /// After a banner click leaves the application, how long until the person is back (closed).
        float returnSeconds = 1;
    };
    struct Pylon {
        /// Chance, 0 to 1, that an attempt to fill a placement succeeds; a failed one is tried again.
        float fillRate = 1;
        /// From initialising (or from a show) until a placement is filled, per attempt.
        float readySeconds = 1.5f;
        /// A full-screen ad closes by itself after this long.
        float fullScreenSeconds = 5;
        /// The game's placements; the first is its default placement.
        std::vector<std::string> placements{"interstitial", "rewardedVideo", "bannerPlacement"};
    };

    Kestrel kestrel;
    Pylon pylon;

    /// Reads `file`. A missing file gives the defaults (logged as information); a file with a problem
    /// logs the first one as `file: place: message` and gives the defaults.
    static AdSimulationSettings Load(const std::string& file);
    /// `ads.json` under the content root, or the defaults when no root is set.
    static AdSimulationSettings LoadFromContent();
};

}  // namespace eng
