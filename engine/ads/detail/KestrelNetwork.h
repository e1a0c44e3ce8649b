#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/ads/AdViews.h"
#include "engine/ads/KestrelRequest.h"
#include "engine/ads/detail/AdDeliveries.h"
#include "engine/ads/detail/KestrelAd.h"

namespace eng {
class AdScreen;
class World;
}  // namespace eng

namespace eng::detail {

class AdSimulationState;

/// The simulated Kestrel network of one world: initialisation, loads that fill or fail after the
/// configured latency, banners on the ad screen, full-screen interstitials and rewarded videos, and
/// every callback delivered through the frame loop. A world service.
class KestrelNetwork {
public:
    explicit KestrelNetwork(World& world);
    ~KestrelNetwork();
    KestrelNetwork(const KestrelNetwork&) = delete;
    KestrelNetwork& operator=(const KestrelNetwork&) = delete;

    /// The current world's network.
    static KestrelNetwork& Current();

    void Initialize(const std::string& appId);
    bool initialized() const { return publisher_.has_value(); }
    void SetPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    bool pausesOnBackground() const { return pauseOnBackground_; }

    std::shared_ptr<KestrelAd> Create(KestrelAd::Format format, std::string unitId, AdSlot slot = AdSlot::Top,
                                      AdBannerWidth width = AdBannerWidth::Standard);
    void Load(const std::shared_ptr<KestrelAd>& ad, const KestrelRequest& request);
    void Show(const std::shared_ptr<KestrelAd>& ad);
    void Destroy(const std::shared_ptr<KestrelAd>& ad);

    /// How many loads the app has asked for in this world.
    int loadCount() const { return loadCount_; }

private:
    /// Why a load of this ad cannot be served, or "" when it can.
    std::string RefusalOf(const KestrelAd& ad) const;
    bool IsTestAd(const KestrelAd& ad) const;
    std::string Label(const KestrelAd& ad) const;
    Color Background(const KestrelAd& ad) const;
    void Finish(const std::shared_ptr<KestrelAd>& ad, std::uint64_t generation, const std::string& failure);
    void PutUp(const std::shared_ptr<KestrelAd>& ad);
    void ShowFullScreen(const std::shared_ptr<KestrelAd>& ad, AdFullScreenKind kind, float seconds);
    void Closed(const std::shared_ptr<KestrelAd>& ad, bool finished);
    /// Raises one of the ad's signals at the next delivery, unless the ad has been destroyed by then.
    template <class Raise>
    void Deliver(const std::shared_ptr<KestrelAd>& ad, float seconds, Raise raise);

    AdSimulationState& simulation_;
    AdScreen& screen_;
    AdDeliveries deliveries_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::optional<std::string> publisher_;
    bool pauseOnBackground_ = false;
    int loadCount_ = 0;
};

}  // namespace eng::detail
