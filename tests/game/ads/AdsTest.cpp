#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdScreen.h"
#include "engine/ads/KestrelAds.h"
#include "engine/ads/KestrelSampleIds.h"
#include "engine/ads/detail/KestrelNetwork.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "game/ads/DecimalText.h"
#include "game/missions/ProgressKeys.h"
#include "support/AdWorld.h"
#include "support/AdsFacade.h"
#include "support/TempPrefs.h"

namespace {

using eng::AdClickTarget;
using eng::AdSlot;
using eng::KestrelSampleIds;

constexpr const char* kProductionUnit = "kestrel-unit:4000000000:300001";

/// A world with the facade started: the first interstitial and rewarded ad are loaded and the
/// second network's placements are ready.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() : facade(test::AdsFacade::Make()) {}

    void StartAndLoad() {
        ads.Step();
        ads.StepSeconds(0.2f);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const eng::LogEntry& entry : log.Entries()) n += entry.message == line;
        return n;
    }
    int Loads() { return ads.world().Service<eng::detail::KestrelNetwork>().loadCount(); }
    const eng::AdFullScreenView* FullScreen() { return ads.screen().TopFullScreen(); }

    test::TempPrefs prefs;
    test::AdWorld ads;
    test::AdsFacade facade;
    eng::LogCapture log;
};

TEST_F(AdsTest, TestModeUsesTheSampleIdentifiersWhateverTheProductionOnesSay) {
    for (std::string* id :
         {&facade.admob->bannerOneId, &facade.admob->bannerTwoId, &facade.admob->smartBannerId,
          &facade.admob->bannerBottomLeftId, &facade.admob->bannerBottomRightId,
          &facade.admob->interstitialId, &facade.admob->rewardedVideoId})
        *id = kProductionUnit;
    facade.admob->appId = "kestrel-app:4000000000:000007";
    StartAndLoad();
    EXPECT_EQ(facade.admob->appId, KestrelSampleIds::App);
    for (const std::string* id :
         {&facade.admob->bannerOneId, &facade.admob->bannerTwoId, &facade.admob->smartBannerId,
          &facade.admob->bannerBottomLeftId, &facade.admob->bannerBottomRightId})
        EXPECT_EQ(*id, KestrelSampleIds::Banner);
    EXPECT_EQ(facade.admob->interstitial.unitId(), KestrelSampleIds::Interstitial);
    EXPECT_EQ(facade.admob->rewardedAd.unitId(), KestrelSampleIds::Rewarded);
    EXPECT_TRUE(facade.admob->interstitial.IsLoaded());
    EXPECT_TRUE(facade.admob->rewardedAd.IsLoaded());
    facade.ads->showAdmobSmartBanner();
    EXPECT_EQ(facade.admob->smartBannerView.unitId(), KestrelSampleIds::Banner);
    EXPECT_TRUE(eng::KestrelAds::PausesOnBackground());
}

TEST_F(AdsTest, OutOfTestModeTheProductionIdentifiersAreUsed) {
    facade.ads->testMode = false;
    facade.admob->appId = "kestrel-app:4000000000:000007";
    facade.admob->interstitialId = kProductionUnit;
    StartAndLoad();
    EXPECT_EQ(facade.admob->interstitial.unitId(), kProductionUnit);
    EXPECT_TRUE(facade.admob->interstitial.IsLoaded());
    EXPECT_EQ(Count("HandleRewardedAdFailedToLoad event received with message: Invalid ad unit id \"\""), 1)
        << "the production rewarded unit is empty by default";
}

TEST_F(AdsTest, EveryLoadCarriesTheGamesRequest) {
    StartAndLoad();
    const eng::KestrelRequest* request = facade.admob->interstitial.request();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->testDevices,
              (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request->keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request->gender, eng::KestrelRequest::Gender::Male);
    EXPECT_EQ(request->birthday, (eng::KestrelRequest::Date{1985, 1, 1}));
    EXPECT_FALSE(request->childDirected);
    EXPECT_EQ(request->extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    ASSERT_NE(facade.admob->rewardedAd.request(), nullptr);
    EXPECT_EQ(facade.admob->rewardedAd.request()->testDevices, request->testDevices);
}

TEST_F(AdsTest, EachBannerGoesToItsSlotAndTwoShowRequestsLeaveOneBanner) {
    StartAndLoad();
    facade.ads->showAdmobBannerOne();
    facade.ads->showAdmobBannerOne();
    ads.StepSeconds(0.2f);
    facade.ads->showAdmobBannerOne();
    ads.StepSeconds(0.2f);
    auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].slot, AdSlot::TopLeft);
    EXPECT_EQ(Count("HandleAdLoaded event received"), 2)
        << "the banner destroyed before it loaded raised nothing";

    facade.ads->showAdmobBannerTwo();
    facade.ads->showAdmobBannerBottomLeft();
    facade.ads->showAdmobBannerBottomRight();
    facade.ads->showAdmobSmartBanner();
    ads.StepSeconds(0.2f);
    up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 5u);
    EXPECT_EQ(up[1].slot, AdSlot::TopRight);
    EXPECT_EQ(up[2].slot, AdSlot::BottomLeft);
    EXPECT_EQ(up[3].slot, AdSlot::BottomRight);
    EXPECT_EQ(up[4].slot, AdSlot::Top);
    EXPECT_EQ(up[4].width, eng::AdBannerWidth::FullWidth);

    facade.ads->hideAdmobBanenrTwo();
    facade.ads->hideAdmobBannerOne();
    facade.ads->hideAdmobBannerBottomLeft();
    facade.ads->hideAdmobBannerBottomRight();
    facade.ads->hideAdmobSmartBanner();
    EXPECT_TRUE(ads.screen().Banners().empty());
    facade.ads->hideAdmobBannerOne();
    EXPECT_TRUE(facade.admob->bannerViewOne) << "the slot keeps its reference until the next request";
}

TEST_F(AdsTest, AHideOfASlotThatNeverHeldABannerDoesNothing) {
    StartAndLoad();
    facade.ads->hideAdmobBannerOne();
    facade.ads->hideAdmobSmartBanner();
    EXPECT_FALSE(facade.admob->bannerViewOne);
    EXPECT_TRUE(ads.screen().Banners().empty());
}

TEST_F(AdsTest, BannerCallbacksWriteTheirLogLines) {
    StartAndLoad();
    facade.ads->showAdmobBannerOne();
    ads.StepSeconds(0.2f);
    ads.screen().ClickBanner(ads.screen().Banners().at(0).id);
    ads.StepSeconds(0.6f);
    ads.settings().kestrel.fillRate = 0;
    facade.ads->showAdmobBannerTwo();
    ads.StepSeconds(0.2f);
    std::vector<std::string> lines;
    for (const eng::LogEntry& entry : log.Entries())
        if (entry.message.starts_with("HandleAd") || entry.message.starts_with("HandleFailed"))
            lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "HandleAdLoaded event received",
                         "HandleAdOpened event received",
                         "HandleAdLeftApplication event received",
                         "HandleAdClosed event received",
                         "HandleFailedToReceiveAd event received with message: No fill",
                     }));
}

TEST_F(AdsTest, TheInterstitialShowsWhenLoadedAndRequestsNoNewOne) {
    StartAndLoad();
    const int loads = Loads();
    facade.ads->showAdmobInterstitial();
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_TRUE(FullScreen()->label.starts_with("Kestrel interstitial"));
    ads.Step();
    ads.screen().Click(FullScreen()->id, AdClickTarget::Content);
    ads.Step();
    EXPECT_EQ(Loads(), loads);
    EXPECT_EQ(Count("HandleInterstitialOpened event received"), 1);
    EXPECT_EQ(Count("HandleInterstitialLeftApplication event received"), 1);
    EXPECT_EQ(Count("HandleInterstitialClosed event received"), 1);
    facade.ads->showAdmobInterstitial();
    EXPECT_EQ(Count("Interstitial is not ready yet"), 1);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
}

TEST_F(AdsTest, ATransitionShowsTheLoadedInterstitialAndRequestsTheNext) {
    StartAndLoad();
    const eng::KestrelInterstitial shown = facade.admob->interstitial;
    const int loads = Loads();
    facade.ads->ShowAdmobe_secondAds();
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_TRUE(FullScreen()->label.starts_with("Kestrel interstitial"));
    EXPECT_FALSE(facade.admob->interstitial == shown);
    EXPECT_EQ(Loads(), loads + 1);
    ads.StepSeconds(0.2f);
    EXPECT_TRUE(facade.admob->interstitial.IsLoaded());
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u) << "the destroyed one plays out";
}

TEST_F(AdsTest, ATransitionWithoutALoadedInterstitialShowsTheSecondNetworksAndRequestsNone) {
    ads.settings().kestrel.loadSeconds = 5;
    StartAndLoad();
    ASSERT_TRUE(eng::PylonAds::IsReady("interstitial"));
    const eng::KestrelInterstitial loading = facade.admob->interstitial;
    const int loads = Loads();
    facade.ads->ShowAdmobe_secondAds();
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_TRUE(FullScreen()->label.starts_with("Pylon full-screen ad"));
    EXPECT_TRUE(facade.admob->interstitial == loading);
    EXPECT_EQ(Loads(), loads);
}

TEST_F(AdsTest, AFailedInterstitialLoadShowsTheSecondNetworksAtOnce) {
    ads.settings().kestrel.fillRate = 0;
    ads.settings().pylon.readySeconds = 0.04f;
    ads.Step();
    ads.StepSeconds(0.08f);
    ASSERT_EQ(ads.screen().FullScreenCount(), 0u);
    ASSERT_TRUE(ads.StepUntil(
        [&] { return Count("HandleInterstitialFailedToLoad event received with message: No fill") > 0; },
        10));
    ASSERT_NE(FullScreen(), nullptr) << "in the frame of the failure";
    EXPECT_TRUE(FullScreen()->label.starts_with("Pylon full-screen ad"));
}

TEST_F(AdsTest, ARewardedRequestWithNothingLoadedLogsLoadsAndShowsNothing) {
    ads.settings().kestrel.loadSeconds = 5;
    StartAndLoad();
    const eng::KestrelRewarded before = facade.admob->rewardedAd;
    const int loads = Loads();
    facade.ads->showAdmobRewardedVideo();
    EXPECT_EQ(Count("Rewarded ad is not ready yet"), 1);
    EXPECT_FALSE(facade.admob->rewardedAd == before);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
}

TEST_F(AdsTest, AFinishedRewardedVideoLogsItsFractionalRewardAndPaysCash) {
    ads.settings().kestrel.rewardAmount = 2.5;
    StartAndLoad();
    ProgressKeys::Set(ProgressKeys::Cash, 70);
    const eng::KestrelRewarded shown = facade.admob->rewardedAd;
    facade.ads->showAdmobRewardedVideo();
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->kind, eng::AdFullScreenKind::RewardedVideo);
    EXPECT_FALSE(facade.admob->rewardedAd == shown) << "the next one is loading";
    ads.StepSeconds(1.1f);
    EXPECT_EQ(Count("HandleRewardedAdOpening event received"), 1);
    EXPECT_EQ(Count("HandleRewardedAdRewarded event received for 2.5 coins"), 1);
    EXPECT_EQ(Count("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(ProgressKeys::Get(MyAdmobScript::kRewardKey), 100);
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 70) << "the shop's balance is its own";
    EXPECT_TRUE(facade.admob->rewardedAd.IsLoaded());
}

TEST_F(AdsTest, RemoveAdsWritesItsKeyAndNothingElseChanges) {
    StartAndLoad();
    facade.ads->RemoveAds();
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::RemoveAds), 1);
    facade.ads->showAdmobBannerOne();
    ads.StepSeconds(0.2f);
    EXPECT_EQ(ads.screen().Banners().size(), 1u);
}

TEST_F(AdsTest, TheSecondNetworksBannerShowsOnceItsPlacementIsReady) {
    ads.settings().pylon.readySeconds = 1.2f;
    ads.Step();
    facade.second->ShowBanner();
    ads.StepSeconds(1.0f);
    EXPECT_TRUE(ads.screen().Banners().empty());
    ads.StepSeconds(0.6f);
    const auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].slot, AdSlot::Bottom);
    EXPECT_EQ(up[0].label, "Pylon banner - Test ad");
}

TEST(AdsFacade, ASecondFacadeInALaterSceneIsGoneAfterItsFirstFrame) {
    test::TempPrefs prefs;
    const std::string previous = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_FIXTURE_DIR "/ads");
    {
        test::AdWorld ads;
        Kelvane::RegisterGameTypes();
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("First"));
        ads.Step();
        Ads* first = Ads::instance.Get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name(), "Ads (First)");
        ads.StepSeconds(0.2f);
        const int loads = ads.world().Service<eng::detail::KestrelNetwork>().loadCount();

        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Later"));
        EXPECT_NE(eng::GameObject::Find("Ads (Later)"), nullptr);
        ads.Step();
        EXPECT_EQ(eng::GameObject::Find("Ads (Later)"), nullptr);
        EXPECT_EQ(Ads::instance.Get(), first);
        EXPECT_NE(eng::GameObject::Find("Ads (First)"), nullptr) << "kept across the load";
        EXPECT_EQ(eng::GameObject::Find("Scenery (First)"), nullptr);
        EXPECT_EQ(MyAdmobScript::instance.Get(), first->admob.Get());
        EXPECT_EQ(ads.world().Service<eng::detail::KestrelNetwork>().loadCount(), loads)
            << "the second facade's drivers asked for nothing";
    }
    eng::Content::SetRoot(previous);
}

TEST(AdsFacade, WithoutAFacadeCallersAreWarnedOnce) {
    test::AdWorld ads;
    eng::LogCapture log;
    EXPECT_EQ(Ads::InstanceOrWarn(), nullptr);
    EXPECT_EQ(Ads::InstanceOrWarn(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no ad facade has been registered"));
}

TEST(DecimalText, WritesTheShortestDigitsThatReadBack) {
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},
        {10, "10"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.25e-7, "1.25E-07"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {-0.75, "-0.75"},
        {0, "0"},
        {1000000, "1000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DecimalText::Of(value), text) << value;
}

}  // namespace
