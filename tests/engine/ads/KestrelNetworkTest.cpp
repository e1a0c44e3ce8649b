/*
 * Drives the Kestrel banner, interstitial and rewarded ads through a simulated world and checks
 * callbacks, screen contents and log lines. A test builds a test::AdWorld, initialises the
 * network, loads an ad and steps time forward, since results are delivered while the world steps
 * and not inside the call. Record turns the callbacks into one list of strings, so a comparison
 * covers their order and number as well as their kind. The world holds the settings and the
 * screen, while the random seed is set outside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/KestrelAds.h"
#include "engine/ads/KestrelBanner.h"
#include "engine/ads/KestrelInterstitial.h"
#include "engine/ads/KestrelRewarded.h"
#include "engine/ads/KestrelSampleIds.h"
#include "engine/core/log/Log.h"
#include "support/AdWorld.h"

namespace {

using eng::AdBannerWidth;
using eng::AdClickTarget;
using eng::AdFullScreenKind;
using eng::AdSlot;
using eng::KestrelAds;
using eng::KestrelBanner;
using eng::KestrelInterstitial;
using eng::KestrelRequest;
using eng::KestrelRewarded;
using eng::KestrelSampleIds;

// The middle number ties a unit to an application: kOwnUnit carries the same 4000000000 as
// kOwnApp, while kForeignUnit carries 5000000000 and is refused as another publisher's.
constexpr const char* kOwnApp = "kestrel-app:4000000000:000007";
constexpr const char* kOwnUnit = "kestrel-unit:4000000000:300001";
constexpr const char* kForeignUnit = "kestrel-unit:5000000000:300001";

/// Every callback of an ad, in the order it arrived.
template <class Ad>
std::vector<std::string>& Record(Ad& ad, std::vector<std::string>& calls) {
    // The handlers hold calls by reference, so the vector has to live as long as callbacks can
    // still arrive. The rewarded test therefore declares it outside the block that drops the ad.
    ad.loaded().Add([&calls] { calls.push_back("loaded"); });
    ad.failedToLoad().Add([&calls](const std::string& m) { calls.push_back("failedToLoad: " + m); });
    ad.opening().Add([&calls] { calls.push_back("opening"); });
    ad.closed().Add([&calls] { calls.push_back("closed"); });
    // The requires checks let one template serve all three kinds of ad: a handler is attached only
    // where the type offers that event, and the other branch is discarded at compile time.
    if constexpr (requires { ad.leftApplication(); })
        ad.leftApplication().Add([&calls] { calls.push_back("leftApplication"); });
    if constexpr (requires { ad.userEarnedReward(); }) {
        ad.failedToShow().Add([&calls](const std::string& m) { calls.push_back("failedToShow: " + m); });
        // std::to_string writes a floating-point amount with six decimals, so 2.5 gems is recorded
        // as "reward 2.500000 gems".
        ad.userEarnedReward().Add([&calls](const eng::KestrelReward& r) {
            calls.push_back("reward " + std::to_string(r.amount) + " " + r.type);
        });
    }
    return calls;
}

// Each field shows up in a later check: the simulator device makes the label say "Test ad", the
// keyword adds "#game", and color_bg becomes the banner's background.
KestrelRequest TestRequest() {
    KestrelRequest request;
    request.testDevices = {KestrelAds::kSimulatorDevice};
    request.keywords = {"game"};
    request.extras["color_bg"] = "9B30FF";
    return request;
}

TEST(KestrelNetwork, LoadResultsArriveAfterTheLatencyFromTheFrameLoop) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelInterstitial ad(KestrelSampleIds::Interstitial);
    std::vector<std::string> calls;
    Record(ad, calls);
    ad.Load(TestRequest());
    EXPECT_TRUE(calls.empty()) << "never from inside the call";
    // The latency lies between the two steps: 0.06 seconds are too short, and 0.12 seconds in
    // total are enough.
    ads.StepSeconds(0.06f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ad.IsLoaded());
    ads.StepSeconds(0.06f);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());
    // The pointer is read on the next line, so a null request has to end the test here.
    ASSERT_NE(ad.request(), nullptr);
    EXPECT_EQ(ad.request()->keywords, std::vector<std::string>{"game"});
}

TEST(KestrelNetwork, LoadsFailWithTheNetworksReason) {
    struct Case {
        const char* app;  // null: never initialised
        const char* unit;
        float fillRate;
        std::string failure;  // "" when it loads
    };
    // The rows go from the application to the unit to the fill. The second application id lacks
    // its last part, and the malformed unit has nine digits in the middle where kOwnUnit has ten.
    // A fill rate of 0 or 1 takes chance out of the result.
    const Case cases[] = {
        {nullptr, KestrelSampleIds::Banner, 1, "Kestrel has not been initialised with an application id"},
        {"kestrel-app:4000000000", KestrelSampleIds::Banner, 1,
         "Kestrel has not been initialised with an application id"},
        {kOwnApp, "", 1, "Invalid ad unit id \"\""},
        {kOwnApp, "kestrel-unit:400000000:300001", 1, "Invalid ad unit id \"kestrel-unit:400000000:300001\""},
        {kOwnApp, kForeignUnit, 1,
         "Ad unit \"" + std::string(kForeignUnit) + "\" belongs to another publisher"},
        {kOwnApp, kOwnUnit, 0, "No fill"},
        {kOwnApp, kOwnUnit, 1, ""},
        {kOwnApp, KestrelSampleIds::Banner, 1, ""},  // sample units serve every application
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so the settings and banners of one row do not carry
        // over into the next.
        test::AdWorld ads;
        ads.settings().kestrel.fillRate = c.fillRate;
        eng::LogCapture log;
        if (c.app)
            KestrelAds::Initialize(c.app);
        // The null test has to come first, because a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(KestrelAds::IsInitialized(), c.app && std::string(c.app) == kOwnApp) << c.app;
        KestrelBanner banner(c.unit, AdBannerWidth::Standard, AdSlot::TopLeft);
        std::vector<std::string> calls;
        Record(banner, calls);
        banner.Load(TestRequest());
        ads.StepSeconds(0.2f);
        const std::string expected = c.failure.empty() ? "loaded" : "failedToLoad: " + c.failure;
        // Comparing the whole list also proves that a load ends in exactly one callback, never
        // both loaded and failedToLoad.
        EXPECT_EQ(calls, std::vector<std::string>{expected}) << c.unit;
        EXPECT_EQ(ads.screen().Banners().size(), c.failure.empty() ? 1u : 0u) << c.unit;
    }
}

TEST(KestrelNetwork, BannerIsUpInItsSlotOnceLoadedUntilDestroyed) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelBanner banner(KestrelSampleIds::Banner, AdBannerWidth::FullWidth, AdSlot::Top);
    banner.Load(TestRequest());
    // After 0.04 seconds the load is still pending and nothing is on screen; after 0.14 in total
    // the banner is up without a separate show call.
    ads.StepSeconds(0.04f);
    EXPECT_TRUE(ads.screen().Banners().empty()) << "up only once it has an ad";
    ads.StepSeconds(0.1f);
    const auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].slot, AdSlot::Top);
    EXPECT_EQ(up[0].width, AdBannerWidth::FullWidth);
    EXPECT_EQ(up[0].label, "Kestrel full-width banner - Test ad #game");
    // "9B30FF" is read as three pairs of hex digits: 0x9B is 155, and 155 / 255 is about 0.608;
    // 0x30 gives about 0.188 and 0xFF gives 1.
    EXPECT_NEAR(up[0].background.r, 0x9B / 255.0f, 1e-6f);
    EXPECT_NEAR(up[0].background.g, 0x30 / 255.0f, 1e-6f);
    EXPECT_NEAR(up[0].background.b, 0xFF / 255.0f, 1e-6f);

    std::vector<std::string> calls;
    // Recording starts only after the load has finished, so "loaded" is not in the list and any
    // entry would come from what follows.
    Record(banner, calls);
    banner.Destroy();
    // The second call checks that destroying a banner twice does no harm.
    banner.Destroy();
    EXPECT_TRUE(ads.screen().Banners().empty());
    banner.Load(TestRequest());
    ads.StepSeconds(0.2f);
    EXPECT_TRUE(calls.empty()) << "a destroyed banner raises nothing and loads no more";
    EXPECT_TRUE(ads.screen().Banners().empty());
}

TEST(KestrelNetwork, ProductionUnitsServeRealAdsUnlessTheDeviceIsATestDevice) {
    test::AdWorld ads;
    KestrelAds::Initialize(kOwnApp);
    KestrelBanner test(kOwnUnit, AdBannerWidth::Standard, AdSlot::BottomLeft);
    test.Load(TestRequest());
    KestrelBanner real(kOwnUnit, AdBannerWidth::Standard, AdSlot::BottomRight);
    // The unit is the same production one; only the request differs. Without a test device the
    // label says "Ad", and without keywords it has no "#game" part.
    real.Load(KestrelRequest{});
    ads.StepSeconds(0.2f);
    const auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].label, "Kestrel 320x50 banner - Test ad #game");
    EXPECT_EQ(up[1].label, "Kestrel 320x50 banner - Ad");
}

TEST(KestrelNetwork, ABannerClickOpensLeavesAndComesBack) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelBanner banner(KestrelSampleIds::Banner, AdBannerWidth::Standard, AdSlot::TopRight);
    banner.Load(TestRequest());
    ads.StepSeconds(0.2f);
    std::vector<std::string> calls;
    Record(banner, calls);
    ads.screen().ClickBanner(ads.screen().Banners().at(0).id);
    // The click itself raises nothing. Both callbacks come with the next step, opening before
    // leftApplication.
    EXPECT_TRUE(calls.empty());
    ads.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "leftApplication"}));
    // The visit outside the game lasts between about 0.4 and 0.6 seconds: the first wait brings no
    // further callback, the second brings closed.
    ads.StepSeconds(0.4f);
    EXPECT_EQ(calls.size(), 2u);
    ads.StepSeconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "leftApplication", "closed"}));

    // Under a full-screen ad a banner takes no clicks.
    KestrelInterstitial cover(KestrelSampleIds::Interstitial);
    cover.Load(TestRequest());
    ads.StepSeconds(0.2f);
    cover.Show();
    // The three entries of the first click are cleared, so anything found below could come only
    // from the click made under the cover.
    calls.clear();
    ads.screen().ClickBanner(ads.screen().Banners().at(0).id);
    ads.StepSeconds(0.1f);
    EXPECT_TRUE(calls.empty());
}

TEST(KestrelNetwork, AnInterstitialShowsOnceAndClosesByItselfOrOnAClick) {
    struct Case {
        const char* how;
        std::vector<std::string> calls;
    };
    // A content click leaves the application before the ad closes; running out of time and the
    // close button give the same two callbacks.
    const Case cases[] = {
        {"time", {"opening", "closed"}},
        {"close", {"opening", "closed"}},
        {"content", {"opening", "leftApplication", "closed"}},
    };
    for (const Case& c : cases) {
        test::AdWorld ads;
        KestrelAds::Initialize(KestrelSampleIds::App);
        KestrelInterstitial ad(KestrelSampleIds::Interstitial);
        std::vector<std::string> calls;
        ad.Load(TestRequest());
        ads.StepSeconds(0.2f);
        // Attached after the load, so the expected lists begin with "opening" and not with
        // "loaded".
        Record(ad, calls);
        ad.Show();
        // The ad counts as used from the Show call on, before any frame has run.
        EXPECT_FALSE(ad.IsLoaded()) << c.how;
        const eng::AdFullScreenView* up = ads.screen().TopFullScreen();
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(up->kind, AdFullScreenKind::Interstitial);
        EXPECT_EQ(up->label, "Kestrel interstitial - Test ad #game");
        ads.Step();
        EXPECT_EQ(calls, std::vector<std::string>{"opening"}) << c.how;
        if (std::string(c.how) == "time") {
            // With the step above, a little over 0.9 seconds have passed and the ad is still up;
            // the next 0.12 take it past one second and it closes by itself.
            ads.StepSeconds(0.9f);
            EXPECT_EQ(ads.screen().FullScreenCount(), 1u);
            ads.StepSeconds(0.12f);
        } else {
            ads.screen().Click(up->id,
                               std::string(c.how) == "close" ? AdClickTarget::Close : AdClickTarget::Content);
            ads.Step();
        }
        EXPECT_EQ(ads.screen().FullScreenCount(), 0u) << c.how;
        EXPECT_EQ(calls, c.calls) << c.how;

        // The capture starts only now, so the message it must contain comes from the second Show.
        eng::LogCapture log;
        ad.Show();
        ads.Step();
        EXPECT_EQ(ads.screen().FullScreenCount(), 0u) << "shown once only";
        EXPECT_TRUE(log.Contains("Kestrel: an interstitial that has not loaded cannot be shown"));
    }
}

TEST(KestrelNetwork, ADestroyedInterstitialPlaysOutSilently) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelInterstitial ad(KestrelSampleIds::Interstitial);
    ad.Load(TestRequest());
    ads.StepSeconds(0.2f);
    std::vector<std::string> calls;
    Record(ad, calls);
    ad.Show();
    // Destroy comes before the step that would deliver "opening", so even a callback already due
    // is dropped. The screen keeps the ad for its full second all the same: it is up after 0.5
    // seconds and gone after 1.1.
    ad.Destroy();
    ads.StepSeconds(0.5f);
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u) << "still up";
    ads.StepSeconds(0.6f);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST(KestrelNetwork, ARewardedVideoIgnoresClicksAndPaysWhenItsCountEnds) {
    test::AdWorld ads;
    ads.settings().kestrel.rewardAmount = 2.5;
    ads.settings().kestrel.rewardType = "gems";
    KestrelAds::Initialize(KestrelSampleIds::App);
    std::vector<std::string> calls;
    {
        KestrelRewarded ad(KestrelSampleIds::Rewarded);
        Record(ad, calls);
        ad.Load(TestRequest());
        ads.StepSeconds(0.2f);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        EXPECT_FALSE(ad.IsLoaded());
    }  // the app lets go of it: the video plays on
    const eng::AdFullScreenView* up = ads.screen().TopFullScreen();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, AdFullScreenKind::RewardedVideo);
    // A click on Close would end an interstitial, but here the count goes on: half a second later
    // about 0.5 of the one second is left. The tolerance of 0.03 allows for time moving in whole
    // frames.
    ads.screen().Click(up->id, AdClickTarget::Close);
    ads.StepSeconds(0.5f);
    ASSERT_NE(ads.screen().TopFullScreen(), nullptr);
    EXPECT_NEAR(ads.screen().TopFullScreen()->secondsLeft, 0.5f, 0.03f);
    ads.StepSeconds(0.6f);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    // The reward and the closing arrive although the ad object is already gone, and the reward
    // comes before closed.
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "opening", "reward 2.500000 gems", "closed"}));
}

TEST(KestrelNetwork, ARewardedAdThatIsNotLoadedFailsToShow) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelRewarded ad(KestrelSampleIds::Rewarded);
    std::vector<std::string> calls;
    Record(ad, calls);
    ad.Load(TestRequest());
    // Show follows Load at once, so the ad is still waiting for its result. The single step
    // delivers the failure but is too short for "loaded" to arrive.
    ad.Show();
    ads.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"failedToShow: The rewarded ad is not ready to be shown"});
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
}

TEST(KestrelNetwork, OnlyTheTopFullScreenAdCountsDownAndTakesClicks) {
    test::AdWorld ads;
    KestrelAds::Initialize(KestrelSampleIds::App);
    KestrelInterstitial first(KestrelSampleIds::Interstitial), second(KestrelSampleIds::Interstitial);
    first.Load(TestRequest());
    second.Load(TestRequest());
    ads.StepSeconds(0.2f);
    first.Show();
    // The id is kept by value, since the next Show puts another ad on top and the first one still
    // has to be named.
    const std::uint64_t below = ads.screen().TopFullScreen()->id;
    ads.StepSeconds(0.5f);
    second.Show();
    ads.screen().Click(below, AdClickTarget::Close);
    EXPECT_EQ(ads.screen().FullScreenCount(), 2u) << "covered ads take no clicks";
    // The first ad has used 0.5 of its second when it is covered. These 1.02 seconds finish the
    // second ad, and the first still has about 0.5 left; had it counted while covered, it would be
    // gone as well.
    ads.StepSeconds(1.02f);
    ASSERT_EQ(ads.screen().FullScreenCount(), 1u);
    EXPECT_EQ(ads.screen().TopFullScreen()->id, below);
    EXPECT_NEAR(ads.screen().TopFullScreen()->secondsLeft, 0.5f, 0.03f) << "it waited while covered";
}

TEST(KestrelNetwork, TheSameSeedGivesTheSameFills) {
    const auto fills = [](std::uint32_t seed) {
        // The seed is set before the world is built, so each run starts from the same point. With
        // 24 loads at a rate of one half, a run gives a pattern such as "x..x", long enough that
        // two seeds are very unlikely to agree.
        eng::AdSimulation::SetSeed(seed);
        test::AdWorld ads;
        ads.settings().kestrel.fillRate = 0.5f;
        KestrelAds::Initialize(KestrelSampleIds::App);
        std::vector<KestrelInterstitial> loads;
        for (int i = 0; i < 24; ++i) {
            // The vector may move its elements as it grows while earlier loads are still pending,
            // so a load has to stay attached to its handle when the handle moves.
            loads.emplace_back(KestrelSampleIds::Interstitial);
            loads.back().Load(TestRequest());
        }
        ads.StepSeconds(0.2f);
        std::string pattern;
        for (const KestrelInterstitial& ad : loads) pattern += ad.IsLoaded() ? 'x' : '.';
        return pattern;
    };
    const std::string first = fills(7);
    EXPECT_EQ(fills(7), first);
    EXPECT_NE(first.find('x'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
    EXPECT_NE(fills(8), first);
    // The seed is not tied to a world, so it is set to 0 here to keep the last one used from
    // reaching later tests.
    eng::AdSimulation::SetSeed(0);
}

TEST(KestrelNetwork, HandlesOutliveTheirWorldHarmlessly) {
    // Declared outside the block so that it outlives the world. The load started inside is still
    // pending when the world ends, and its handler fails the test if it is ever called.
    KestrelInterstitial kept;
    {
        test::AdWorld ads;
        KestrelAds::Initialize(KestrelSampleIds::App);
        kept = KestrelInterstitial(KestrelSampleIds::Interstitial);
        kept.loaded().Add([] { ADD_FAILURE() << "no callback after the world ended"; });
        kept.Load(TestRequest());
    }
    // With no world left, each call has to do nothing, and the ad must not count as loaded.
    kept.Load(TestRequest());
    kept.Show();
    kept.Destroy();
    EXPECT_FALSE(kept.IsLoaded());
}

}  // namespace
