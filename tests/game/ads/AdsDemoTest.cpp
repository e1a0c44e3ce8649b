#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsDemo.h"
#include "game/missions/ProgressKeys.h"
#include "support/AdWorld.h"
#include "support/TempPrefs.h"

namespace {

/// The shipped Demo_Ads scene, its timetable left out, on the test world's ad settings.
class AdsDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        world_.emplace();
        Kelvane::RegisterGameTypes();
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Demo_Ads"));
        eng::GameObject* canvas = eng::GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        AdsDemo* demo = canvas->GetComponent<AdsDemo>();
        ASSERT_NE(demo, nullptr);
        demo->steps.clear();
        world_->Step();
        world_->StepSeconds(0.2f);
    }
    void TearDown() override {
        world_.reset();
        eng::Content::SetRoot(previousRoot_);
    }
    void Press(const std::string& button) {
        eng::GameObject* found = eng::GameObject::Find(button);
        ASSERT_NE(found, nullptr) << button;
        found->GetComponent<eng::Button>()->onClick().Invoke();
    }

    test::TempPrefs prefs_;
    std::optional<test::AdWorld> world_;

private:
    std::string previousRoot_;
};

TEST_F(AdsDemoTest, EveryButtonReachesItsOperationAndTheLogShowsTheAdLines) {
    eng::LogCapture log;
    std::vector<eng::Button*> buttons;
    for (const auto& object : world_->world().objects())
        if (auto* button = object->GetComponent<eng::Button>())
            buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 19u)
        << "five show/hide pairs, three first-network and six second-network buttons";
    for (eng::Button* button : buttons) button->onClick().Invoke();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    EXPECT_FALSE(log.Contains("AdsDemo:")) << "every operation exists on the facade's object";
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::RemoveAds), 1);

    Press("SmartShow");
    world_->StepSeconds(0.2f);
    bool smart = false;
    for (const eng::AdBannerView& banner : world_->screen().Banners())
        smart = smart || banner.width == eng::AdBannerWidth::FullWidth;
    EXPECT_TRUE(smart);
    const eng::Text* text = eng::GameObject::Find("Lines")->GetComponent<eng::Text>();
    EXPECT_NE(text->text().find("HandleAdLoaded event received\n"), std::string::npos) << text->text();
}

}  // namespace
