#pragma once

#include <cstdint>
#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/core/math/Color.h"

namespace eng {

/// A banner on the ad screen.
struct AdBannerView {
    std::uint64_t id = 0;  // given by the screen
    AdSlot slot = AdSlot::Top;
    AdBannerWidth width = AdBannerWidth::Standard;
    /// The strip's text: network, test marking, targeting.
    std::string label;
    Color background = Color::gray;
};

enum class AdFullScreenKind : std::uint8_t {
    /// Closes on a click or when its time is up.
    Interstitial,
    /// Counts down, ignores clicks, and finishes (pays its reward) when the count reaches 0.
    RewardedVideo
};

/// A full-screen ad on the ad screen.
struct AdFullScreenView {
    std::uint64_t id = 0;  // given by the screen
    AdFullScreenKind kind = AdFullScreenKind::Interstitial;
    std::string label;
    Color background = Color::gray;
    /// Real seconds it stays up (an interstitial) or plays (a rewarded video).
    float seconds = 5;
    /// Real seconds left, counted down only while it is the top full-screen ad.
    float secondsLeft = 5;
};

/// Where a click on a full-screen ad landed: its close mark, or the advertisement itself (which
/// leaves the application for the advertiser before it closes).
enum class AdClickTarget : std::uint8_t { Close, Content };

}  // namespace eng
