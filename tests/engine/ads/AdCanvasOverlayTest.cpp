#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdCanvasOverlay.h"
#include "engine/ads/KestrelAds.h"
#include "engine/ads/KestrelBanner.h"
#include "engine/ads/KestrelInterstitial.h"
#include "engine/ads/KestrelRewarded.h"
#include "engine/ads/KestrelSampleIds.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/AdWorld.h"

namespace {

using eng::AdBannerWidth;
using eng::AdSlot;
using eng::KestrelSampleIds;

/// Ads on a 1280 x 720 screen (the overlay's reference size, so canvas units are pixels), clicked
/// through the interface's event system as a mouse would.
class AdCanvasOverlayTest : public ::testing::Test {
protected:
    AdCanvasOverlayTest() {
        ads.world().Service<eng::InputSystem>().SetScreenSize(1280, 720);
        eng::KestrelAds::Initialize(KestrelSampleIds::App);
    }

    /// A click at a point given from the screen's top-left corner.
    void Click(float x, float yFromTop) {
        const eng::Vector2 at{x, 720 - yFromTop};
        eng::InputSystem& input = ads.world().Service<eng::InputSystem>();
        input.Post(eng::InputEvent::MouseMove(at, {}));
        input.Post(eng::InputEvent::MouseButtonDown(0, at));
        ads.Step();
        input.Post(eng::InputEvent::MouseButtonUp(0, at));
        ads.Step();
    }
    template <class Ad>
    void Record(Ad& ad) {
        ad.opening().Add([this] { calls.push_back("opening"); });
        ad.closed().Add([this] { calls.push_back("closed"); });
        if constexpr (requires { ad.leftApplication(); })
            ad.leftApplication().Add([this] { calls.push_back("leftApplication"); });
        if constexpr (requires { ad.userEarnedReward(); })
            ad.userEarnedReward().Add([this](const eng::KestrelReward&) { calls.push_back("reward"); });
    }
    template <class Ad>
    Ad Loaded(Ad ad) {
        ad.Load({});
        ads.StepSeconds(0.2f);
        Record(ad);
        return ad;
    }
    eng::GameObject* Overlay() { return eng::GameObject::Find("Ad overlay"); }
    /// The panel of the top full-screen ad.
    eng::GameObject* Panel() {
        const eng::AdFullScreenView* top = ads.screen().TopFullScreen();
        return top ? eng::GameObject::Find("Full-screen ad " + std::to_string(top->id)) : nullptr;
    }
    static std::string TextOf(eng::GameObject& panel, const std::string& child) {
        eng::Transform* found = panel.transform().Find(child);
        eng::Text* text = found ? found->gameObject().GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }

    test::AdWorld ads;
    std::vector<std::string> calls;
};

TEST_F(AdCanvasOverlayTest, TheOverlayComesWithTheFirstAdAboveEveryCanvasAndStaysAcrossLoads) {
    EXPECT_EQ(Overlay(), nullptr);
    eng::KestrelBanner banner =
        Loaded(eng::KestrelBanner(KestrelSampleIds::Banner, AdBannerWidth::Standard, AdSlot::TopLeft));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->scene(), ads.world().keptScene());
    ASSERT_NE(Overlay()->GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(Overlay()->GetComponent<eng::Canvas>()->sortingOrder(), eng::AdCanvasOverlay::kSortingOrder);
}

TEST_F(AdCanvasOverlayTest, EachSlotPutsItsBannerWhereAClickFindsIt) {
    struct Case {
        AdSlot slot;
        AdBannerWidth width;
        float x, y;  // a point inside the banner, from the top left
        float outsideX;
    };
    const Case cases[] = {
        {AdSlot::TopLeft, AdBannerWidth::Standard, 20, 20, 340},
        {AdSlot::TopRight, AdBannerWidth::Standard, 1260, 20, 940},
        {AdSlot::BottomLeft, AdBannerWidth::Standard, 300, 700, 340},
        {AdSlot::BottomRight, AdBannerWidth::Standard, 980, 700, 940},
        {AdSlot::Bottom, AdBannerWidth::Standard, 640, 700, 460},
        {AdSlot::Top, AdBannerWidth::FullWidth, 1260, 10, -1},
    };
    for (const Case& c : cases) {
        calls.clear();
        eng::KestrelBanner banner = Loaded(eng::KestrelBanner(KestrelSampleIds::Banner, c.width, c.slot));
        if (c.outsideX >= 0) {
            Click(c.outsideX, c.y);
            EXPECT_TRUE(calls.empty()) << c.x << "," << c.y;
        }
        Click(c.x, c.y);
        EXPECT_EQ(calls, (std::vector<std::string>{"opening", "leftApplication"})) << c.x << "," << c.y;
        banner.Destroy();
        ads.Step();
        calls.clear();
        Click(c.x, c.y);
        ads.StepSeconds(0.6f);
        EXPECT_TRUE(calls.empty()) << "gone, and silent";
    }
}

TEST_F(AdCanvasOverlayTest, AnInterstitialClosesOnItsMarkOrLeavesOnItsContent) {
    eng::KestrelInterstitial first = Loaded(eng::KestrelInterstitial(KestrelSampleIds::Interstitial));
    first.Show();
    ads.Step();
    ASSERT_EQ(ads.screen().FullScreenCount(), 1u);
    Click(1260 - 32, 20 + 32);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "closed"}));

    calls.clear();
    eng::KestrelInterstitial second = Loaded(eng::KestrelInterstitial(KestrelSampleIds::Interstitial));
    second.Show();
    ads.Step();
    Click(640, 600);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "leftApplication", "closed"}));
}

TEST_F(AdCanvasOverlayTest, AFullScreenAdCoversTheGamesInterface) {
    eng::GameObject& game = eng::GameObject::Create("Game canvas", true);
    game.AddComponent<eng::Canvas>();
    eng::GameObject& pause = eng::GameObject::Create("Pause", true);
    pause.transform().SetParent(&game.transform(), false);
    pause.rectTransform()->SetSizeDelta({400, 400});
    pause.AddComponent<eng::Image>();
    int pressed = 0;
    pause.AddComponent<eng::Button>().onClick().AddListener([&pressed] { ++pressed; });
    ads.Step();
    Click(640, 360);
    ASSERT_EQ(pressed, 1);

    eng::KestrelInterstitial ad = Loaded(eng::KestrelInterstitial(KestrelSampleIds::Interstitial));
    ad.Show();
    ads.Step();
    Click(640, 360);
    EXPECT_EQ(pressed, 1) << "the click went to the ad";
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "leftApplication", "closed"}));
}

TEST_F(AdCanvasOverlayTest, ARewardedVideoCountsDownIgnoringClicksAndPaysAtTheEnd) {
    ads.settings().kestrel.rewardedSeconds = 3;
    eng::KestrelRewarded ad = Loaded(eng::KestrelRewarded(KestrelSampleIds::Rewarded));
    ad.Show();
    ads.Step();
    const eng::Ref<eng::GameObject> panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextOf(*panel, "Countdown"), "Reward in 3 s");
    EXPECT_EQ(panel->transform().Find("Close"), nullptr) << "no close mark";
    ads.StepSeconds(1.1f);
    EXPECT_EQ(TextOf(*panel, "Countdown"), "Reward in 2 s");
    Click(640, 360);
    Click(1260 - 32, 20 + 32);
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u);
    ads.StepSeconds(2.0f);
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_FALSE(panel);
    EXPECT_EQ(calls, (std::vector<std::string>{"opening", "reward", "closed"}));
}

}  // namespace
