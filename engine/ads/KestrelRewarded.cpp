/*
 * Creates a rewarded ad record in the current world's network and leaves loading and showing to
 * the base handle.
 */
#include "engine/ads/KestrelRewarded.h"

#include "engine/ads/detail/KestrelAd.h"
#include "engine/ads/detail/KestrelNetwork.h"

namespace eng {

KestrelRewarded::KestrelRewarded(std::string unitId)
    : KestrelAdObject(
          detail::KestrelNetwork::Current().Create(detail::KestrelAd::Format::Rewarded, std::move(unitId))) {}

}  // namespace eng
