#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdSignal.h"
#include "engine/ads/AdSlot.h"
#include "engine/ads/KestrelRequest.h"
#include "engine/ads/KestrelReward.h"

namespace eng::detail {

class KestrelNetwork;

/// One ad object of the Kestrel network, shared by the app's handle and, while a load or a show is
/// under way or a banner is up, by the network: an ad the app lets go of still plays out.
struct KestrelAd {
    enum class Format : std::uint8_t { Banner, Interstitial, Rewarded };
    enum class State : std::uint8_t { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

    Format format = Format::Banner;
    std::string unitId;
    AdSlot slot = AdSlot::Top;
    AdBannerWidth width = AdBannerWidth::Standard;

    State state = State::Idle;
    std::optional<KestrelRequest> request;
    std::uint64_t loadGeneration = 0;  // a newer load outdates an older one's result
    std::uint64_t bannerOnScreen = 0;  // the screen's id of the banner while it is up

    AdSignal<> loaded;
    AdSignal<const std::string&> failedToLoad;
    AdSignal<> opening;
    AdSignal<const std::string&> failedToShow;
    AdSignal<const KestrelReward&> userEarnedReward;
    AdSignal<> closed;
    AdSignal<> leftApplication;

    /// The network, or null once its world has ended.
    KestrelNetwork* network() const { return alive.expired() ? nullptr : owner; }

    KestrelNetwork* owner = nullptr;
    std::weak_ptr<void> alive;
};

}  // namespace eng::detail
