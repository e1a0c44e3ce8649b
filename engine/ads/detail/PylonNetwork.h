#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/ads/detail/AdDeliveries.h"

namespace eng {
class AdScreen;
class World;
}  // namespace eng

namespace eng::detail {

class AdSimulationState;

/// The simulated Pylon network of one world (see PylonAds). A world service.
class PylonNetwork {
public:
    explicit PylonNetwork(World& world);

    static PylonNetwork& Current();

    void Initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool IsReady(const std::string& placementId) const;
    void Show();
    void SetBannerPosition(AdSlot position) { bannerPosition_ = position; }
    void ShowBanner(const std::string& placementId);

private:
    /// Tries to fill the placement after the network's wait, again and again until it fills.
    void Fill(const std::string& placementId);
    /// Whether the placement can be shown now; logs why not.
    bool CanShow(const std::string& placementId) const;
    std::string Label(const char* format) const;

    AdSimulationState& simulation_;
    AdScreen& screen_;
    AdDeliveries deliveries_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::map<std::string, bool> ready_;  // by placement
    AdSlot bannerPosition_ = AdSlot::Bottom;
    std::uint64_t bannerOnScreen_ = 0;
};

}  // namespace eng::detail
