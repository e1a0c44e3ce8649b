/*
 * Checks a text label component: writing strings and numbers, finding its text component on
 * demand, and tweening colour, alpha and content. Tests build labels with MakeLabel and move time
 * on in frames of 0.25 s, reading results straight from the engine's text and image components
 * rather than through the label.
 */
#include "game/framework/ui/BaseText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::UI::BaseText;

class BaseTextTest : public testing::Test {
protected:
    BaseTextTest() {
        Kelvane::RegisterGameTypes();
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    }

    /// A label: an interface object with an image behind its text, so that tweens of the wrong
    /// graphic show.
    static BaseText& MakeLabel(bool active = true) {
        eng::GameObject& object = eng::GameObject::Create("label", true);
        // Set before the components are added, so that with active false the label's waking hook
        // has not run when a test first uses it.
        object.SetActive(active);
        object.AddComponent<eng::Image>();
        object.AddComponent<eng::Text>();
        return object.AddComponent<BaseText>();
    }
    static eng::Text& TextOf(BaseText& label) { return *label.gameObject().GetComponent<eng::Text>(); }
    static eng::Image& ImageOf(BaseText& label) { return *label.gameObject().GetComponent<eng::Image>(); }

    test::TestWorld tw{0.25f};
};

TEST_F(BaseTextTest, SetTextWritesStringsAndNumbers) {
    BaseText& label = MakeLabel();
    EXPECT_EQ(label.GetTextComponent(), &TextOf(label));
    const struct {
        int number;
        const char* shown;
    } numbers[] = {{42, "42"}, {0, "0"}, {-7, "-7"}, {2147483647, "2147483647"}};
    for (const auto& n : numbers) {
        label.SetText(n.number);
        EXPECT_EQ(TextOf(label).text(), n.shown);
    }
    label.SetText("<b>Go</b>");
    EXPECT_EQ(TextOf(label).text(), "<b>Go</b>");
}

TEST_F(BaseTextTest, ALabelNeverSwitchedOnFindsItsTextAtFirstUse) {
    BaseText& label = MakeLabel(false);
    label.SetText(7);
    EXPECT_EQ(TextOf(label).text(), "7");
}

TEST_F(BaseTextTest, TweensActOnTheTextNotOnTheImageAndJoinNoSequence) {
    BaseText& label = MakeLabel();
    TextOf(label).SetColor({1, 1, 1, 1});
    const eng::Tween color = label.TweenColor({0, 0, 1, 1}, 1);
    const eng::Tween fade = label.TweenFade(0, 1);
    EXPECT_FALSE(label.IsAnySequenceRunning());
    tw.Step(2);
    // Two frames are 0.5 s, half of both tweens: red goes from 1 to 0.5 while blue stays at 1.
    // Alpha 0.5 shows that the fade holds its own against the colour tween, whose end alpha is 1.
    const eng::Color half = TextOf(label).color();
    EXPECT_NEAR(half.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.b, 1, 1e-4f);
    EXPECT_NEAR(half.a, 0.5f, 1e-4f);
    tw.Step(2);
    EXPECT_NEAR(TextOf(label).color().a, 0, 1e-4f);
    EXPECT_FALSE(color.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(ImageOf(label).color(), eng::Color::white);
}

TEST_F(BaseTextTest, TweenTextTypesTheNewTextInKeepingTagsWhole) {
    BaseText& label = MakeLabel();
    label.SetText("old");
    label.TweenText("<b>ab</b>c", 1);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 4; ++frame) {
        tw.Step();
        shown.push_back(TextOf(label).text());
    }
    // Three visible characters over 1 s give 0.75, 1.5, 2.25 and 3 after the four frames, and
    // whole characters are shown: 0, 1, 2, 3. Tags do not count as characters, and an open one is
    // closed in every partial text.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>a</b>", "<b>ab</b>", "<b>ab</b>c"}));
}

TEST_F(BaseTextTest, WithoutATextItWarnsOnceAndShowsNothing) {
    eng::GameObject& object = eng::GameObject::Create("bare", true);
    BaseText& label = object.AddComponent<BaseText>();
    // Capture starts after the component is added, so the single warning expected below comes from
    // the calls that need the text, and the later calls do not repeat it.
    eng::LogCapture log;
    label.SetText("x");
    label.SetText(3);
    EXPECT_EQ(label.GetTextComponent(), nullptr);
    EXPECT_FALSE(label.TweenFade(0, 1).IsActive());
    EXPECT_FALSE(label.TweenColor(eng::Color::red, 1).IsActive());
    EXPECT_FALSE(label.TweenText("y", 1).IsActive());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("bare"));
}

}  // namespace
