/*
 * Passes each call to the Kestrel network of the world that is current at that moment, so the
 * initialised state and the pause option belong to that world.
 */
#include "engine/ads/KestrelAds.h"

#include "engine/ads/detail/KestrelNetwork.h"

namespace eng {

void KestrelAds::Initialize(const std::string& appId) {
    detail::KestrelNetwork::Current().Initialize(appId);
}

bool KestrelAds::IsInitialized() {
    return detail::KestrelNetwork::Current().initialized();
}

void KestrelAds::SetPauseOnBackground(bool pause) {
    detail::KestrelNetwork::Current().SetPauseOnBackground(pause);
}

bool KestrelAds::PausesOnBackground() {
    return detail::KestrelNetwork::Current().pausesOnBackground();
}

}  // namespace eng
