#pragma once

#include <string>

#include "engine/ads/AdSlot.h"

namespace eng {

/// The one banner of the simulated Pylon network (see PylonAds). Main thread only.
class PylonBanner {
public:
    /// Where the next banner shown goes (at first: bottom centre).
    static void SetPosition(AdSlot position);
    /// Puts the placement's ad up as the network's banner, replacing the one up, if the placement
    /// is ready; otherwise logs why and changes nothing.
    static void Show(const std::string& placementId);
};

}  // namespace eng
