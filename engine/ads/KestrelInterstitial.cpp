/*
 * Creates an interstitial record in the current world's network, so a world must be current; the
 * base handle does the rest.
 */
#include "engine/ads/KestrelInterstitial.h"

#include "engine/ads/detail/KestrelAd.h"
#include "engine/ads/detail/KestrelNetwork.h"

namespace eng {

KestrelInterstitial::KestrelInterstitial(std::string unitId)
    : KestrelAdObject(detail::KestrelNetwork::Current().Create(detail::KestrelAd::Format::Interstitial,
                                                               std::move(unitId))) {}

}  // namespace eng
