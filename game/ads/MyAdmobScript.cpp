/*
 * Creates, loads and shows the first network's banners, interstitial and rewarded ad, and logs
 * what the network reports back. Start settles the ad ids, initializes the network and then
 * preloads the two full-screen ads; banners are built on request. A request makes a fresh ad
 * object, subscribes this driver's handlers through Bind and only then loads it with the result of
 * CreateAdRequest. Two handlers do more than log: a failed interstitial load turns to the second
 * network through `ads`, and an earned reward adds to a progress key.
 */
#include "game/ads/MyAdmobScript.h"

#include "engine/ads/KestrelAds.h"
#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/ads/Ads.h"
#include "game/ads/DecimalText.h"
#include "game/missions/ProgressKeys.h"

// The ids are the only registered fields; `ads` and the ad objects are filled at run time by Start
// and the request methods.
void MyAdmobScript::Reflect(eng::TypeBuilder<MyAdmobScript>& type) {
    type.Field<&MyAdmobScript::appIdTestMode>("appIdTestMode")
        .Field<&MyAdmobScript::bannerIdTestMode>("bannerIdTestMode")
        .Field<&MyAdmobScript::interstitialIdTestMode>("interstitialIdTestMode")
        .Field<&MyAdmobScript::rewardedVideoIdTestMode>("rewardedVideoIdTestMode")
        .Field<&MyAdmobScript::anativeAdvanceIdTestMode>("anativeAdvanceIdTestMode")
        .Field<&MyAdmobScript::appId>("appId")
        .Field<&MyAdmobScript::bannerOneId>("bannerOneId")
        .Field<&MyAdmobScript::bannerTwoId>("bannerTwoId")
        .Field<&MyAdmobScript::bannerBottomLeftId>("bannerBottomLeftId")
        .Field<&MyAdmobScript::bannerBottomRightId>("bannerBottomRightId")
        .Field<&MyAdmobScript::smartBannerId>("smartBannerId")
        .Field<&MyAdmobScript::interstitialId>("interstitialId")
        .Field<&MyAdmobScript::rewardedVideoId>("rewardedVideoId")
        .Op<&MyAdmobScript::RequestBannerOne>("RequestBannerOne")
        .Op<&MyAdmobScript::HideBannerOne>("HideBannerOne")
        .Op<&MyAdmobScript::RequestBannerTwo>("RequestBannerTwo")
        .Op<&MyAdmobScript::HideBannerTwo>("HideBannerTwo")
        .Op<&MyAdmobScript::RequestSmartBanner>("RequestSmartBanner")
        .Op<&MyAdmobScript::HideSmartBanner>("HideSmartBanner")
        .Op<&MyAdmobScript::RequestBannerBottomLeft>("RequestBannerBottomLeft")
        .Op<&MyAdmobScript::HideBannerBottomLeft>("HideBannerBottomLeft")
        .Op<&MyAdmobScript::RequestBannerBottomRight>("RequestBannerBottomRight")
        .Op<&MyAdmobScript::HideBannerBottomRight>("HideBannerBottomRight")
        .Op<&MyAdmobScript::RequestInterstitial>("RequestInterstitial")
        .Op<&MyAdmobScript::ShowInterstitial>("ShowInterstitial")
        .Op<&MyAdmobScript::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd")
        .Op<&MyAdmobScript::ShowRewardedAd>("ShowRewardedAd");
}

// Args follow from the handler's own signature: HandleAdLoaded gives std::function<void()>,
// HandleAdFailedToLoad gives std::function<void(const std::string&)>.
template <class... Args>
std::function<void(Args...)> MyAdmobScript::Bind(void (MyAdmobScript::*handler)(Args...)) {
    // Captures a Ref by value instead of `this`, so a callback that arrives after the driver is
    // destroyed finds Get() null and is dropped.
    return [self = eng::Ref<MyAdmobScript>(this), handler](Args... args) {
        if (MyAdmobScript* driver = self.Get())
            (driver->*handler)(args...);
    };
}

// Registering here, ahead of Start, means Ads::ShowAdmobe_secondAds can meet a driver whose
// `interstitial` is still empty, which is why it asks IsLoaded first.
void MyAdmobScript::Awake() {
    if (!instance)
        instance = this;
}

void MyAdmobScript::Start() {
    ads = Ads::ForDriver(*this);
    // Without a facade to serve, the network is not initialized and nothing is preloaded; `ads`
    // stays null.
    if (!ads)
        return;
    // Overwrites the ids in place, so it must come before Initialize and the requests that read
    // them. All five banner slots get the same test id. The live ids are then gone from this
    // component, and clearing testMode later does not bring them back.
    if (ads->testMode) {
        appId = appIdTestMode;
        bannerOneId = bannerIdTestMode;
        bannerTwoId = bannerIdTestMode;
        bannerBottomLeftId = bannerIdTestMode;
        bannerBottomRightId = bannerIdTestMode;
        smartBannerId = bannerIdTestMode;
        interstitialId = interstitialIdTestMode;
        rewardedVideoId = rewardedVideoIdTestMode;
    }
    eng::KestrelAds::SetPauseOnBackground(true);
    eng::KestrelAds::Initialize(appId);
    // Both full-screen ads are loaded ahead because the show methods show only what is already
    // loaded.
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

// Banners, interstitial and rewarded ad all load with this one request, so a change here reaches
// every kind of ad.
eng::KestrelRequest MyAdmobScript::CreateAdRequest() const {
    eng::KestrelRequest request;
    request.testDevices.push_back(eng::KestrelAds::kSimulatorDevice);
    request.testDevices.push_back("0123456789ABCDEF0123456789ABCDEF");
    request.keywords.push_back("game");
    request.gender = eng::KestrelRequest::Gender::Male;
    request.birthday = {1985, 1, 1};
    request.childDirected = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// `slot` is one of the five banner members, passed by reference so that the new banner takes the
// old one's place. Requesting a banner that already exists therefore rebuilds and reloads it.
void MyAdmobScript::RequestBanner(eng::KestrelBanner& slot, const std::string& unitId,
                                  eng::AdBannerWidth width, eng::AdSlot position) {
    // The old banner must go first: the assignment below overwrites the handle this class holds to
    // it.
    if (slot)
        slot.Destroy();
    slot = eng::KestrelBanner(unitId, width, position);
    // Handlers are added before Load so that an event raised during loading finds them. The five
    // slots share them, so the log lines do not tell which banner they concern.
    slot.loaded().Add(Bind(&MyAdmobScript::HandleAdLoaded));
    slot.failedToLoad().Add(Bind(&MyAdmobScript::HandleAdFailedToLoad));
    slot.opening().Add(Bind(&MyAdmobScript::HandleAdOpened));
    slot.closed().Add(Bind(&MyAdmobScript::HandleAdClosed));
    slot.leftApplication().Add(Bind(&MyAdmobScript::HandleAdLeftApplication));
    slot.Load(CreateAdRequest());
}

void MyAdmobScript::RequestBannerOne() {
    RequestBanner(bannerViewOne, bannerOneId, eng::AdBannerWidth::Standard, eng::AdSlot::TopLeft);
}
// Hiding destroys the banner, so showing it again takes a new request and a new load. The other
// banner Hide methods work the same way.
void MyAdmobScript::HideBannerOne() {
    bannerViewOne.Destroy();
}
void MyAdmobScript::RequestBannerTwo() {
    RequestBanner(bannerViewTwo, bannerTwoId, eng::AdBannerWidth::Standard, eng::AdSlot::TopRight);
}
void MyAdmobScript::HideBannerTwo() {
    bannerViewTwo.Destroy();
}
void MyAdmobScript::RequestSmartBanner() {
    RequestBanner(smartBannerView, smartBannerId, eng::AdBannerWidth::FullWidth, eng::AdSlot::Top);
}
void MyAdmobScript::HideSmartBanner() {
    smartBannerView.Destroy();
}
void MyAdmobScript::RequestBannerBottomLeft() {
    RequestBanner(bannerBottomLeft, bannerBottomLeftId, eng::AdBannerWidth::Standard,
                  eng::AdSlot::BottomLeft);
}
void MyAdmobScript::HideBannerBottomLeft() {
    bannerBottomLeft.Destroy();
}
void MyAdmobScript::RequestBannerBottomRight() {
    RequestBanner(bannerBottomRight, bannerBottomRightId, eng::AdBannerWidth::Standard,
                  eng::AdSlot::BottomRight);
}
void MyAdmobScript::HideBannerBottomRight() {
    bannerBottomRight.Destroy();
}

// Discards the current interstitial, even a loaded one, and starts over with the present value of
// `interstitialId`.
void MyAdmobScript::RequestInterstitial() {
    if (interstitial)
        interstitial.Destroy();
    interstitial = eng::KestrelInterstitial(interstitialId);
    interstitial.loaded().Add(Bind(&MyAdmobScript::HandleInterstitialLoaded));
    interstitial.failedToLoad().Add(Bind(&MyAdmobScript::HandleInterstitialFailedToLoad));
    interstitial.opening().Add(Bind(&MyAdmobScript::HandleInterstitialOpened));
    interstitial.closed().Add(Bind(&MyAdmobScript::HandleInterstitialClosed));
    interstitial.leftApplication().Add(Bind(&MyAdmobScript::HandleInterstitialLeftApplication));
    interstitial.Load(CreateAdRequest());
}

// Ads::ShowAdmobe_secondAds does not come through here: it shows and refills `interstitial`
// itself.
void MyAdmobScript::ShowInterstitial() {
    if (interstitial.IsLoaded()) {
        interstitial.Show();
    } else {
        eng::Log::Info("Interstitial is not ready yet");
    }
}

// Replaces `rewardedAd` whatever its state; from then on IsLoaded answers for the new ad, not the
// previous one.
void MyAdmobScript::CreateAndLoadRewardedAd() {
    rewardedAd = eng::KestrelRewarded(rewardedVideoId);
    rewardedAd.loaded().Add(Bind(&MyAdmobScript::HandleRewardedAdLoaded));
    rewardedAd.failedToLoad().Add(Bind(&MyAdmobScript::HandleRewardedAdFailedToLoad));
    rewardedAd.opening().Add(Bind(&MyAdmobScript::HandleRewardedAdOpening));
    rewardedAd.failedToShow().Add(Bind(&MyAdmobScript::HandleRewardedAdFailedToShow));
    rewardedAd.userEarnedReward().Add(Bind(&MyAdmobScript::HandleUserEarnedReward));
    rewardedAd.closed().Add(Bind(&MyAdmobScript::HandleRewardedAdClosed));
    rewardedAd.Load(CreateAdRequest());
}

void MyAdmobScript::ShowRewardedAd() {
    if (rewardedAd.IsLoaded()) {
        rewardedAd.Show();
        // Must follow Show, since it puts a new, unloaded ad into `rewardedAd`.
        CreateAndLoadRewardedAd();
    } else {
        // A failed load is only logged by its handler, so this is where the driver tries again.
        // The new ad is not shown by itself once loaded; that takes another call.
        CreateAndLoadRewardedAd();
        eng::Log::Info("Rewarded ad is not ready yet");
    }
}

// AdsDemo recognizes the lines of these handlers by the prefix "Handle"; a line with another start
// would vanish from its text.
void MyAdmobScript::HandleAdLoaded() {
    eng::Log::Info("HandleAdLoaded event received");
}
void MyAdmobScript::HandleAdFailedToLoad(const std::string& message) {
    eng::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void MyAdmobScript::HandleAdOpened() {
    eng::Log::Info("HandleAdOpened event received");
}
void MyAdmobScript::HandleAdClosed() {
    eng::Log::Info("HandleAdClosed event received");
}
void MyAdmobScript::HandleAdLeftApplication() {
    eng::Log::Info("HandleAdLeftApplication event received");
}
void MyAdmobScript::HandleInterstitialLoaded() {
    eng::Log::Info("HandleInterstitialLoaded event received");
}
void MyAdmobScript::HandleInterstitialFailedToLoad(const std::string& message) {
    // The fallback comes when loading fails, not when showing does, and that includes the preload
    // from Start. With `ads` empty only the log line remains.
    if (ads)
        ads->showSecondInterstitial();
    eng::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void MyAdmobScript::HandleInterstitialOpened() {
    eng::Log::Info("HandleInterstitialOpened event received");
}
void MyAdmobScript::HandleInterstitialClosed() {
    eng::Log::Info("HandleInterstitialClosed event received");
}
void MyAdmobScript::HandleInterstitialLeftApplication() {
    eng::Log::Info("HandleInterstitialLeftApplication event received");
}
void MyAdmobScript::HandleRewardedAdLoaded() {
    eng::Log::Info("HandleRewardedAdLoaded event received");
}
void MyAdmobScript::HandleRewardedAdFailedToLoad(const std::string& message) {
    eng::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void MyAdmobScript::HandleRewardedAdOpening() {
    eng::Log::Info("HandleRewardedAdOpening event received");
}
void MyAdmobScript::HandleRewardedAdFailedToShow(const std::string& message) {
    eng::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
}
void MyAdmobScript::HandleRewardedAdClosed() {
    eng::Log::Info("HandleRewardedAdClosed event received");
}

// Pays a fixed 100 per reward; the network's amount and type go into the log line only. An amount
// of 10 with type "coins" logs "received for 10 coins" and still adds 100.
void MyAdmobScript::HandleUserEarnedReward(const eng::KestrelReward& reward) {
    // "Cash" is not the balance the shop spends ("cash"); the shop already pays for the video itself.
    ProgressKeys::Add(kRewardKey, 100);
    eng::Log::Info("HandleRewardedAdRewarded event received for " + DecimalText::Of(reward.amount) + " " +
                   reward.type);
}
