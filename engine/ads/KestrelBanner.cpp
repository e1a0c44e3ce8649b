/*
 * Creates the ad record in the current world's network and gives it to the base handle; slot and
 * width are fixed at that point.
 */
#include "engine/ads/KestrelBanner.h"

#include "engine/ads/detail/KestrelAd.h"
#include "engine/ads/detail/KestrelNetwork.h"

namespace eng {

KestrelBanner::KestrelBanner(std::string unitId, AdBannerWidth width, AdSlot slot)
    : KestrelAdObject(detail::KestrelNetwork::Current().Create(detail::KestrelAd::Format::Banner,
                                                               std::move(unitId), slot, width)) {}

}  // namespace eng
