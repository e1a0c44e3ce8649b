#pragma once

#include <string>

#include "engine/ads/KestrelAdObject.h"

namespace eng {

/// A Kestrel rewarded ad: loaded ahead, shown once as a video that counts down, takes no clicks,
/// and pays its reward (userEarnedReward, then closed) when the count ends.
class KestrelRewarded : public KestrelAdObject {
public:
    KestrelRewarded() = default;
    /// A rewarded ad of the current world's network for the unit.
    explicit KestrelRewarded(std::string unitId);

    /// Loaded and not yet shown.
    using KestrelAdObject::IsLoaded;
    /// Plays it; one that is not loaded raises failedToShow instead.
    using KestrelAdObject::failedToShow;
    using KestrelAdObject::Show;
    using KestrelAdObject::userEarnedReward;
};

}  // namespace eng
