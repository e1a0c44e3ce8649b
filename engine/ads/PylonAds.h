#pragma once

#include <string>

namespace eng {

/// The simulated Pylon ad network of the current world: a game's placements, filled in the
/// background once the network starts and shown by name. A placement filled is ready; showing
/// one full screen uses it up and the network fills it again. A placement that finds no ad is
/// tried again after the same wait. Nothing leaves the machine: fill and timing come from
/// AdSimulation, whose settings also list the game's placements (the first is the default one).
/// Main thread only.
class PylonAds {
public:
    /// A game id for trying the network out; production games have their own.
    static constexpr const char* kSampleGameId = "1000001";

    /// Starts the network for the game (a game id is seven decimal digits; anything else is logged
    /// and leaves the network off). In test mode every ad is a test ad. Later calls do nothing.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    /// Whether the placement has an ad; false for a placement the game does not have.
    static bool IsReady(const std::string& placementId);
    /// Shows the default placement full screen if it is ready; otherwise logs why and shows nothing.
    /// The ad closes on a click or after the network's time.
    static void Show();
};

}  // namespace eng
