#pragma once

#include <cstdint>

#include "engine/ads/AdViews.h"

namespace eng {

/// Draws what the ad screen shows, on top of the game. The screen calls it as its contents change;
/// a full-screen ad shown later covers those shown before it and every banner. Clicks go back to
/// the screen through AdScreen::Click and AdScreen::ClickBanner.
class AdOverlay {
public:
    virtual ~AdOverlay() = default;

    virtual void BannerShown(const AdBannerView& banner) = 0;
    virtual void BannerHidden(std::uint64_t id) = 0;
    virtual void FullScreenShown(const AdFullScreenView& ad) = 0;
    /// Its countdown moved (called once per frame while it counts).
    virtual void FullScreenChanged(const AdFullScreenView& ad) = 0;
    virtual void FullScreenHidden(std::uint64_t id) = 0;
};

}  // namespace eng
