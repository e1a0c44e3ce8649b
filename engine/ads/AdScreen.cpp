#include "engine/ads/AdScreen.h"

#include <algorithm>

#include "engine/ads/AdCanvasOverlay.h"
#include "engine/core/world/World.h"

namespace eng {

AdScreen::AdScreen(World& world) : world_(world), overlay_(std::make_unique<AdCanvasOverlay>(world, *this)) {
    system_ = world_.AddSystem(FramePhase::AfterUpdate, [this] { Tick(); });
}

AdScreen::~AdScreen() {
    world_.RemoveSystem(system_);
}

std::uint64_t AdScreen::ShowBanner(AdBannerView banner, std::function<void()> clicked) {
    banner.id = nextId_++;
    banners_.push_back({banner, std::move(clicked)});
    overlay_->BannerShown(banner);
    return banner.id;
}

void AdScreen::HideBanner(std::uint64_t id) {
    const auto found = std::ranges::find(banners_, id, [](const Banner& b) { return b.view.id; });
    if (found == banners_.end())
        return;
    banners_.erase(found);
    overlay_->BannerHidden(id);
}

std::uint64_t AdScreen::ShowFullScreen(AdFullScreenView ad, FullScreenHandlers handlers) {
    ad.id = nextId_++;
    ad.secondsLeft = ad.seconds;
    fullScreens_.push_back({ad, std::move(handlers)});
    overlay_->FullScreenShown(ad);
    return ad.id;
}

void AdScreen::Click(std::uint64_t id, AdClickTarget target) {
    if (fullScreens_.empty() || fullScreens_.back().view.id != id)
        return;
    if (fullScreens_.back().view.kind != AdFullScreenKind::Interstitial)
        return;
    if (target == AdClickTarget::Content && fullScreens_.back().handlers.leftApplication)
        fullScreens_.back().handlers.leftApplication();
    // The handler may have shown another full-screen ad on top; close the one that was clicked.
    const auto clicked = std::ranges::find(fullScreens_, id, [](const FullScreen& f) { return f.view.id; });
    if (clicked != fullScreens_.end())
        Close(static_cast<std::size_t>(clicked - fullScreens_.begin()), false);
}

void AdScreen::ClickBanner(std::uint64_t id) {
    if (!fullScreens_.empty())
        return;
    const auto found = std::ranges::find(banners_, id, [](const Banner& b) { return b.view.id; });
    if (found == banners_.end() || !found->clicked)
        return;
    // The handler may hide banners: call a copy.
    const std::function<void()> clicked = found->clicked;
    clicked();
}

std::vector<AdBannerView> AdScreen::Banners() const {
    std::vector<AdBannerView> views;
    views.reserve(banners_.size());
    for (const Banner& banner : banners_) views.push_back(banner.view);
    return views;
}

const AdBannerView* AdScreen::FindBanner(std::uint64_t id) const {
    const auto found = std::ranges::find(banners_, id, [](const Banner& b) { return b.view.id; });
    return found == banners_.end() ? nullptr : &found->view;
}

const AdFullScreenView* AdScreen::TopFullScreen() const {
    return fullScreens_.empty() ? nullptr : &fullScreens_.back().view;
}

void AdScreen::Tick() {
    if (fullScreens_.empty())
        return;
    AdFullScreenView& top = fullScreens_.back().view;
    top.secondsLeft = std::max(0.0f, top.secondsLeft - world_.clock().unscaledDeltaTime());
    if (top.secondsLeft > 0) {
        overlay_->FullScreenChanged(top);
        return;
    }
    Close(fullScreens_.size() - 1, top.kind == AdFullScreenKind::RewardedVideo);
}

void AdScreen::Close(std::size_t index, bool finished) {
    FullScreen closing = std::move(fullScreens_[index]);
    fullScreens_.erase(fullScreens_.begin() + static_cast<std::ptrdiff_t>(index));
    overlay_->FullScreenHidden(closing.view.id);
    if (closing.handlers.closed)
        closing.handlers.closed(finished);
}

}  // namespace eng
