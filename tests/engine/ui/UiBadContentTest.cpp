/*
 * Checks that faulty content is reported in the log and does not stop the rest from working. The
 * content root is switched to a fixture folder for each test; the tests then load a scene with two
 * broken event bindings, run the validator over that content, or give images a sprite that does
 * not exist. A log capture also shows that a repeated fault is logged once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/ContentValidator.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGallery.h"

namespace {

// The macro must expand to a string literal, since the two are joined at compile time. kScene is
// built from this constant and has to stay below it.
const std::string kFixtures = KELVANE_FIXTURE_DIR "/ui";
const std::string kScene = kFixtures + "/scenes/Bindings.json";

class UiBadContentTest : public test::UiFixture {
protected:
    // The content root is shared by the whole process, so the destructor puts it back; otherwise
    // later tests would read from this folder. The initialiser list runs before the body, so the
    // saved value is the old root.
    UiBadContentTest() : previousRoot_(eng::Content::Root()) { eng::Content::SetRoot(kFixtures); }
    ~UiBadContentTest() override { eng::Content::SetRoot(previousRoot_); }

    std::string previousRoot_;
};

TEST_F(UiBadContentTest, ABindingToAMissingOperationIsReportedAtLoadAndTheSceneStillLoads) {
    eng::LogCapture log;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Bindings"));
    // Indexes in the messages count from zero, so onClick[1] is the button's second call.
    EXPECT_TRUE(log.Contains(kScene + ": Canvas/Bad (Button): onClick[1]: no component of \"Canvas\" has an "
                                      "operation \"NoSuchOp\""));
    EXPECT_TRUE(log.Contains(kScene +
                             ": Canvas/Volume (Slider): onValueChanged[0]: \"OnButton\" takes a string, but "
                             "the event passes a float"));
    EXPECT_FALSE(log.Contains("Canvas/Good"));
    // The calls that can run still do; the one that cannot is skipped, logged once.
    eng::GameObject* bad = eng::GameObject::Find("Bad");
    ASSERT_NE(bad, nullptr);
    // Drop the messages from loading, so that the error count below covers the two clicks alone.
    log.Clear();
    bad->GetComponent<eng::Button>()->onClick().Invoke();
    bad->GetComponent<eng::Button>()->onClick().Invoke();
    // The button's valid call has run in spite of the broken one beside it.
    EXPECT_EQ(eng::GameObject::Find("Canvas")->GetComponent<eng::UiGallery>()->lastAction(), "clicked Bad");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
}

TEST_F(UiBadContentTest, TheValidatorListsTheBindingsThatCannotRun) {
    const std::vector<std::string> problems = eng::ContentValidator::ValidateAll();
    // The lines below rely on this size and on Bad coming before Volume. Another faulty binding
    // under the fixture root would change the count.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Canvas/Bad (Button): onClick[1]"), std::string::npos);
    EXPECT_NE(problems[1].find("Canvas/Volume (Slider): onValueChanged[0]"), std::string::npos);
}

TEST_F(UiBadContentTest, AMissingSpriteIsLoggedOnceAndDrawsAPlainRectangle) {
    eng::LogCapture log;
    eng::GameObject& a = Box("A", canvas(), {10, 10}, {40, 20});
    eng::GameObject& b = Box("B", canvas(), {100, 10}, {40, 20});
    a.GetComponent<eng::Image>()->SetSprite(std::string("sprites/nowhere.png"));
    b.GetComponent<eng::Image>()->SetSprite(std::string("sprites/nowhere.png"));
    // Both images name the same file. The count is taken before any drawing, so the failed lookup
    // has been logged by then.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Image: sprite \"sprites/nowhere.png\""));
    EXPECT_TRUE(log.Contains("drawn as a plain rectangle"));
    a.GetComponent<eng::Image>()->SetColor(eng::Color::red);
    // With B off, A's four corners are all that is drawn. The bounds checked below are therefore
    // A's: left at 10, top at 10 + 20 = 30.
    b.SetActive(false);
    auto& list = world_.world().Service<eng::UiDrawList>();
    canvases().Draw(list, kWidth, kHeight);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, nullptr);  // the atlas's white texel: the colour alone
    ASSERT_EQ(list.vertices().size(), 4u);
    float minX = 1e9f;
    float maxY = -1e9f;
    for (const eng::UiVertex& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxY = std::max(maxY, v.y);
        // Opaque red: red and alpha are 255, green and blue are 0.
        EXPECT_EQ(v.rgba, 0xff0000ffu);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxY, 30);
}

}  // namespace
