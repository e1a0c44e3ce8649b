/*
 * Simulates a network that fills its placements by itself. Initialize starts a cycle for each
 * configured placement, which draws until it fills; Show uses the fill up, and closing that ad
 * starts the next cycle. The map ready_ links these steps: its keys are the known placements and
 * its values say whether one can be shown. A request that cannot be met logs a warning and shows
 * nothing.
 */
#include "engine/ads/detail/PylonNetwork.h"

#include <algorithm>

#include "engine/ads/AdScreen.h"
#include "engine/ads/detail/AdSimulationState.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng::detail {
namespace {

constexpr Color kBackground{0.55f, 0.30f, 0.12f, 1.0f};

bool IsGameId(const std::string& id) {
    return id.size() == 7 && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

PylonNetwork::PylonNetwork(World& world)
    : simulation_(world.Service<AdSimulationState>()),
      screen_(world.Service<AdScreen>()),
      deliveries_(world) {}

PylonNetwork& PylonNetwork::Current() {
    return World::Current().Service<PylonNetwork>();
}

void PylonNetwork::Initialize(const std::string& gameId, bool testMode) {
    // The first valid call wins: later ones are ignored, even with another test mode, which keeps
    // a single fill cycle per placement. A malformed id returns before the flag is set, so a later
    // call can still start the network.
    if (initialized_)
        return;
    if (!IsGameId(gameId)) {
        Log::Error("Pylon: \"" + gameId +
                   "\" is not a game id (seven decimal digits); ads will not be shown");
        return;
    }
    initialized_ = true;
    testMode_ = testMode;
    for (const std::string& placement : simulation_.settings.pylon.placements) {
        // The entry makes the placement known: CanShow tells a missing key from one that is still
        // false.
        ready_[placement] = false;
        Fill(placement);
    }
}

void PylonNetwork::Fill(const std::string& placementId) {
    deliveries_.After(simulation_.settings.pylon.readySeconds, [this, placementId] {
        if (simulation_.Fills(simulation_.settings.pylon.fillRate)) {
            ready_[placementId] = true;
        } else {
            // A failed draw waits the full time again. With a wait of 2 seconds, a placement that
            // fills on its third draw is ready after about 6.
            Fill(placementId);
        }
    });
}

bool PylonNetwork::IsReady(const std::string& placementId) const {
    const auto found = ready_.find(placementId);
    return found != ready_.end() && found->second;
}

bool PylonNetwork::CanShow(const std::string& placementId) const {
    if (!initialized_) {
        Log::Warning("Pylon: placement \"" + placementId +
                     "\" asked for before the network started; nothing shown");
        return false;
    }
    if (!ready_.contains(placementId)) {
        Log::Warning("Pylon: the game has no placement \"" + placementId + "\"; nothing shown");
        return false;
    }
    if (!IsReady(placementId)) {
        Log::Warning("Pylon: placement \"" + placementId + "\" is not ready; nothing shown");
        return false;
    }
    return true;
}

std::string PylonNetwork::Label(const char* format) const {
    return std::string("Pylon ") + format + (testMode_ ? " - Test ad" : " - Ad");
}

void PylonNetwork::Show() {
    // The full-screen ad uses the first configured placement, so the settings must list at least
    // one.
    const std::string& placement = simulation_.settings.pylon.placements.front();
    if (!CanShow(placement))
        return;
    // Spent before the ad goes up, so another Show while it plays is refused as not ready.
    // Refilling starts when the ad closes, whether or not it was watched to the end.
    ready_[placement] = false;
    AdFullScreenView view;
    view.kind = AdFullScreenKind::Interstitial;
    view.label = Label("full-screen ad");
    view.background = kBackground;
    view.seconds = simulation_.settings.pylon.fullScreenSeconds;
    AdScreen::FullScreenHandlers handlers;
    handlers.closed = [this, placement](bool) { Fill(placement); };
    screen_.ShowFullScreen(view, std::move(handlers));
}

void PylonNetwork::ShowBanner(const std::string& placementId) {
    if (!CanShow(placementId))
        return;
    // The banner shown before is taken down by its id, so this network has one up at a time. The
    // slot is read now: a later SetBannerPosition takes effect with the next ShowBanner.
    screen_.HideBanner(bannerOnScreen_);
    AdBannerView view;
    view.slot = bannerPosition_;
    view.label = Label("banner");
    view.background = kBackground;
    bannerOnScreen_ = screen_.ShowBanner(view, nullptr);
}

}  // namespace eng::detail
