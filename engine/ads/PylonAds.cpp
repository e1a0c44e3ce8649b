/*
 * Passes each call to the Pylon network of the current world, so what was initialised or filled in
 * one world does not carry over to another.
 */
#include "engine/ads/PylonAds.h"

#include "engine/ads/detail/PylonNetwork.h"

namespace eng {

void PylonAds::Initialize(const std::string& gameId, bool testMode) {
    detail::PylonNetwork::Current().Initialize(gameId, testMode);
}

bool PylonAds::IsInitialized() {
    return detail::PylonNetwork::Current().initialized();
}

bool PylonAds::IsReady(const std::string& placementId) {
    return detail::PylonNetwork::Current().IsReady(placementId);
}

void PylonAds::Show() {
    detail::PylonNetwork::Current().Show();
}

}  // namespace eng
