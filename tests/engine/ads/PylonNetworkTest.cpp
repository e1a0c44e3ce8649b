/*
 * Drives the Pylon network, whose ads are reached through static calls and placement names instead
 * of ad objects. Initialize starts the waits, a placement becomes ready when its wait ends with a
 * fill, and Show uses it up. With no callbacks to record, the tests poll IsReady and look at the
 * simulated screen and the log. Each test builds its own world before it touches the network.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/PylonAds.h"
#include "engine/ads/PylonBanner.h"
#include "engine/core/log/Log.h"
#include "support/AdWorld.h"

namespace {

using eng::AdClickTarget;
using eng::AdSlot;
using eng::PylonAds;
using eng::PylonBanner;

TEST(PylonNetwork, OnlyASevenDigitGameIdStartsTheNetwork) {
    // Besides wrong lengths, the list has two ids of seven characters that are not all digits,
    // "12a4567" and "-123456", so a length check alone would not pass.
    for (const char* id : {"1234567", "123456", "12345678", "12a4567", "", "-123456"}) {
        test::AdWorld ads;
        eng::LogCapture log;
        PylonAds::Initialize(id, true);
        const bool valid = std::string(id) == "1234567";
        EXPECT_EQ(PylonAds::IsInitialized(), valid) << id;
        EXPECT_EQ(log.Contains("is not a game id (seven decimal digits)"), !valid) << id;
        // This is longer than a placement needs to fill, so a false IsReady means the network did
        // not start and not that it is still waiting.
        ads.StepSeconds(0.2f);
        EXPECT_EQ(PylonAds::IsReady("interstitial"), valid) << id;
    }
}

TEST(PylonNetwork, PlacementsFillAfterTheWaitAndAShowUsesTheDefaultOneUp) {
    test::AdWorld ads;
    PylonAds::Initialize(PylonAds::kSampleGameId, true);
    EXPECT_FALSE(PylonAds::IsReady("interstitial"));
    ads.StepSeconds(0.12f);
    EXPECT_TRUE(PylonAds::IsReady("interstitial"));
    EXPECT_TRUE(PylonAds::IsReady("rewardedVideo"));
    EXPECT_TRUE(PylonAds::IsReady("bannerPlacement"));
    EXPECT_FALSE(PylonAds::IsReady("video")) << "not a placement of the game";

    PylonAds::Show();
    const eng::AdFullScreenView* up = ads.screen().TopFullScreen();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->label, "Pylon full-screen ad - Test ad");
    EXPECT_FALSE(PylonAds::IsReady("interstitial")) << "used up";
    EXPECT_TRUE(PylonAds::IsReady("rewardedVideo"));

    eng::LogCapture log;
    // The default placement is empty again, and Show does not fall back to rewardedVideo although
    // that one is ready.
    PylonAds::Show();
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u);
    EXPECT_TRUE(log.Contains("Pylon: placement \"interstitial\" is not ready; nothing shown"));

    ads.screen().Click(up->id, AdClickTarget::Content);
    // The ad is gone straight after the click, with no step in between; filling the placement
    // again takes another wait.
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    ads.StepSeconds(0.12f);
    EXPECT_TRUE(PylonAds::IsReady("interstitial")) << "filled again after it closed";
}

TEST(PylonNetwork, APlacementWithoutFillIsTriedAgain) {
    test::AdWorld ads;
    ads.settings().pylon.fillRate = 0;
    // The second argument selects test ads: with false the label below ends in "Ad" and not "Test
    // ad".
    PylonAds::Initialize("7654321", false);
    ads.StepSeconds(0.5f);
    EXPECT_FALSE(PylonAds::IsReady("interstitial"));
    // The rate is changed after Initialize and still takes effect, so it is read at each try and
    // not copied at the start.
    ads.settings().pylon.fillRate = 1;
    ads.StepSeconds(0.12f);
    EXPECT_TRUE(PylonAds::IsReady("interstitial"));
    PylonAds::Show();
    ASSERT_NE(ads.screen().TopFullScreen(), nullptr);
    EXPECT_EQ(ads.screen().TopFullScreen()->label, "Pylon full-screen ad - Ad");
    ads.StepSeconds(1.02f);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u) << "closes by itself";
}

TEST(PylonNetwork, NothingShowsBeforeTheNetworkStartsOrForAnUnknownPlacement) {
    test::AdWorld ads;
    eng::LogCapture log;
    // Show without a name already means "interstitial" here, before the network has started.
    PylonAds::Show();
    PylonBanner::Show("bannerPlacement");
    EXPECT_TRUE(log.Contains("Pylon: placement \"interstitial\" asked for before the network started"));
    PylonAds::Initialize(PylonAds::kSampleGameId, true);
    ads.StepSeconds(0.12f);
    PylonBanner::Show("sidebar");
    EXPECT_TRUE(log.Contains("Pylon: the game has no placement \"sidebar\"; nothing shown"));
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_TRUE(ads.screen().Banners().empty());
}

TEST(PylonNetwork, TheBannerGoesWhereItWasPutAndReplacesTheOneUp) {
    test::AdWorld ads;
    PylonAds::Initialize(PylonAds::kSampleGameId, true);
    ads.StepSeconds(0.12f);
    PylonBanner::Show("bannerPlacement");
    PylonBanner::SetPosition(AdSlot::TopLeft);
    // The position is set between the two calls, and one banner in the new slot shows that the
    // second call replaced the first instead of adding to it.
    PylonBanner::Show("bannerPlacement");
    const auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].slot, AdSlot::TopLeft);
    EXPECT_EQ(up[0].label, "Pylon banner - Test ad");
}

TEST(PylonNetwork, TheDefaultPlacementIsTheFirstOneListed) {
    test::AdWorld ads;
    // The list is set before Initialize, which is when the network starts to fill its placements.
    ads.settings().pylon.placements = {"splash", "interstitial"};
    PylonAds::Initialize(PylonAds::kSampleGameId, true);
    ads.StepSeconds(0.12f);
    PylonAds::Show();
    EXPECT_FALSE(PylonAds::IsReady("splash"));
    EXPECT_TRUE(PylonAds::IsReady("interstitial"));
}

}  // namespace
