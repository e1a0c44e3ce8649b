#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdViews.h"

namespace eng {

class World;

/// What the ad networks show over the game in one world: banners in their slots and a stack of
/// full-screen ads, the one shown last on top. Nothing here pauses the game. A full-screen ad's
/// time runs in real seconds, and only while it is on top: an interstitial closes when its time is
/// up or on a click, a rewarded video ignores clicks and finishes when its count reaches 0. Banners
/// under a full-screen ad take no clicks. Every change is passed to the overlay that draws it (an
/// AdCanvasOverlay).
/// A world service (`world.Service<AdScreen>()`); main thread only.
class AdScreen {
public:
    explicit AdScreen(World& world);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    /// Puts a banner up (the view's id is assigned); `clicked` runs when a person clicks it.
    std::uint64_t ShowBanner(AdBannerView banner, std::function<void()> clicked);
    /// Takes a banner down; an unknown id does nothing.
    void HideBanner(std::uint64_t id);

    struct FullScreenHandlers {
        /// A click on the advertisement itself, before the ad closes.
        std::function<void()> leftApplication;
        /// The ad closed; `finished` when a rewarded video played to its end.
        std::function<void(bool finished)> closed;
    };
    /// Puts a full-screen ad on top (the view's id is assigned; its count starts at `seconds`).
    std::uint64_t ShowFullScreen(AdFullScreenView ad, FullScreenHandlers handlers);

    /// A click on a full-screen ad; ignored unless it is the top one and an interstitial.
    void Click(std::uint64_t id, AdClickTarget target);
    /// A click on a banner; ignored while a full-screen ad covers the screen.
    void ClickBanner(std::uint64_t id);

    /// The banners up, in the order they were shown.
    std::vector<AdBannerView> Banners() const;
    const AdBannerView* FindBanner(std::uint64_t id) const;
    /// The top full-screen ad, or null.
    const AdFullScreenView* TopFullScreen() const;
    std::size_t FullScreenCount() const { return fullScreens_.size(); }

private:
    struct Banner {
        AdBannerView view;
        std::function<void()> clicked;
    };
    struct FullScreen {
        AdFullScreenView view;
        FullScreenHandlers handlers;
    };

    void Tick();
    void Close(std::size_t index, bool finished);

    World& world_;
    std::uint64_t system_ = 0;
    std::uint64_t nextId_ = 1;
    std::vector<Banner> banners_;
    std::vector<FullScreen> fullScreens_;  // bottom to top
    std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace eng
