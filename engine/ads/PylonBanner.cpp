/*
 * Passes banner calls to the current world's Pylon network; set the position before the show it is
 * meant for.
 */
#include "engine/ads/PylonBanner.h"

#include "engine/ads/detail/PylonNetwork.h"

namespace eng {

void PylonBanner::SetPosition(AdSlot position) {
    detail::PylonNetwork::Current().SetBannerPosition(position);
}

void PylonBanner::Show(const std::string& placementId) {
    detail::PylonNetwork::Current().ShowBanner(placementId);
}

}  // namespace eng
