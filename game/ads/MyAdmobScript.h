#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/ads/KestrelBanner.h"
#include "engine/ads/KestrelInterstitial.h"
#include "engine/ads/KestrelRequest.h"
#include "engine/ads/KestrelReward.h"
#include "engine/ads/KestrelRewarded.h"
#include "engine/ads/KestrelSampleIds.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

class Ads;

/// The driver of the first ad network: banners in five slots, one interstitial and one rewarded ad
/// kept loaded ahead, and a log line for every callback.
class MyAdmobScript : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<MyAdmobScript>& type);

    /// The preference key the rewarded video's callback pays into.
    static constexpr const char* kRewardKey = "Cash";

    eng::Ref<Ads> ads;
    std::string appIdTestMode = eng::KestrelSampleIds::App;
    std::string bannerIdTestMode = eng::KestrelSampleIds::Banner;
    std::string interstitialIdTestMode = eng::KestrelSampleIds::Interstitial;
    std::string rewardedVideoIdTestMode = eng::KestrelSampleIds::Rewarded;
    std::string anativeAdvanceIdTestMode = eng::KestrelSampleIds::NativeAdvanced;
    std::string appId = eng::KestrelSampleIds::App;
    std::string bannerOneId;
    std::string bannerTwoId;
    std::string bannerBottomLeftId;
    std::string bannerBottomRightId;
    std::string smartBannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    eng::KestrelBanner bannerViewOne;
    eng::KestrelBanner bannerViewTwo;
    eng::KestrelBanner bannerBottomLeft;
    eng::KestrelBanner bannerBottomRight;
    eng::KestrelBanner smartBannerView;
    eng::KestrelInterstitial interstitial;
    eng::KestrelRewarded rewardedAd;
    /// The first driver that was created.
    static inline eng::Ref<MyAdmobScript> instance;

    static const std::string& OutputMessage() { return outputMessage; }
    static void SetOutputMessage(std::string message) { outputMessage = std::move(message); }

    void RequestBannerOne();
    void HideBannerOne();
    void RequestBannerTwo();
    void HideBannerTwo();
    void RequestSmartBanner();
    void HideSmartBanner();
    void RequestBannerBottomLeft();
    void HideBannerBottomLeft();
    void RequestBannerBottomRight();
    void HideBannerBottomRight();
    void RequestInterstitial();
    /// Shows the interstitial if it is loaded; requests no new one.
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    /// Shows the rewarded ad if it is loaded; loads the next one either way.
    void ShowRewardedAd();
    eng::KestrelRequest CreateAdRequest() const;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const eng::KestrelReward& reward);

protected:
    void Awake() override;
    void Start() override;

private:
    void RequestBanner(eng::KestrelBanner& slot, const std::string& unitId, eng::AdBannerWidth width,
                       eng::AdSlot position);
    /// A handler that calls `handler` on this driver while it exists: the network may call back
    /// after the driver is gone.
    template <class... Args>
    std::function<void(Args...)> Bind(void (MyAdmobScript::*handler)(Args...));

    static inline std::string outputMessage;
};
