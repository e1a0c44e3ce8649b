#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdSignal.h"
#include "engine/ads/KestrelRequest.h"
#include "engine/ads/KestrelReward.h"

namespace eng {

namespace detail {
struct KestrelAd;
}

/// A handle to one Kestrel ad object, the common part of banners, interstitials and rewarded ads.
/// A default-made handle names no ad: its operations do nothing and its signals must not be asked
/// for. Copies name the same ad. Letting go of the last handle does not cancel a load or a show under way:
/// the ad plays out and raises its callbacks (handlers must check that what they call still exists). Handles
/// stay safe after their world has ended; the ad then does nothing.
class KestrelAdObject {
public:
    explicit operator bool() const { return ad_ != nullptr; }
    friend bool operator==(const KestrelAdObject& a, const KestrelAdObject& b) { return a.ad_ == b.ad_; }

    /// The ad unit it was made for; "" for an empty handle.
    const std::string& unitId() const;
    /// The request of its last load, or null before any.
    const KestrelRequest* request() const;

    /// Asks the network for an ad; `loaded` or `failedToLoad` follows after the network's latency.
    /// A newer load outdates the result of one still under way.
    void Load(const KestrelRequest& request);

    AdSignal<>& loaded();
    /// With the network's reason ("No fill", an id problem, ...).
    AdSignal<const std::string&>& failedToLoad();
    /// The ad has opened (a full-screen ad came up, a banner was clicked).
    AdSignal<>& opening();
    /// The ad has closed (a full-screen ad went away, a person came back from a banner's advertiser).
    AdSignal<>& closed();

protected:
    KestrelAdObject() = default;
    explicit KestrelAdObject(std::shared_ptr<detail::KestrelAd> ad);

    // The operations of some formats only; each format makes its own public.
    /// Loaded and not yet shown.
    bool IsLoaded() const;
    void Show();
    void Destroy();
    AdSignal<>& leftApplication();
    AdSignal<const std::string&>& failedToShow();
    AdSignal<const KestrelReward&>& userEarnedReward();

    std::shared_ptr<detail::KestrelAd> ad_;
};

}  // namespace eng
