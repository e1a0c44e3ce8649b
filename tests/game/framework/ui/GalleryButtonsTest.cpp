/*
 * Loads the shipped gallery scene and checks that its colour, image and scale buttons change while
 * the mouse holds them, return to normal on release and report the click. Each test finds its
 * button by path, presses at coordinates computed from the layout, and then reads the affected
 * component and the status text. Presses travel through the input system, so the scene's layout
 * and wiring are tested along with the button components. The screen size must be set to the
 * reference size, or the computed pixels would miss the buttons.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/framework/ui/ButtonColor.h"
#include "game/framework/ui/ButtonImage.h"
#include "game/framework/ui/ButtonScale.h"
#include "support/TestWorld.h"

namespace {

/// The shipped interface gallery on a screen of its reference size (a pixel is a canvas unit), its
/// framework buttons pressed with the mouse.
class GalleryButtonsTest : public testing::Test {
protected:
    // The content root must be switched before the scene is loaded, as the scene is looked up
    // there. ASSERT_TRUE returns from the enclosing function, which works in SetUp but not in a
    // constructor.
    void SetUp() override {
        Kelvane::RegisterGameTypes();
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        tw.world().Service<eng::InputSystem>().SetScreenSize(1280, 720);
        // Captures from before the load, so a warning or error raised while the scene is built
        // fails the test.
        eng::LogCapture log;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Demo_UI"));
        EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0u);
        tw.Step();
    }
    void TearDown() override { eng::Content::SetRoot(previousRoot_); }

    // The path is relative to "GameButtons" under the canvas and must exist, because each search
    // result is dereferenced at once.
    eng::GameObject& Slot(const char* path) {
        return eng::GameObject::Find("Canvas")
            ->transform()
            .Find(std::string("GameButtons/") + path)
            ->gameObject();
    }
    /// The middle of a slot's button in pointer pixels (from the bottom left): the slots' buttons are
    /// 80 x 44 at 19, 6 in slots 126 apart, from 874, 394 of the canvas's top left.
    static eng::Vector2 ButtonCentre(int slot) {
        // The layout counts down from the top while the pointer counts up from the bottom, hence
        // the subtraction. Half of 80 x 44 is 40 and 22, so slot 1 gives x = 874 + 126 + 19 + 40 =
        // 1059 and y = 720 - 422 = 298.
        return {874.0f + slot * 126.0f + 19 + 40, 720.0f - (394 + 6 + 22)};
    }

    // Moves the pointer over the button before pressing. Fifteen frames of 1/60 s give a
    // transition 0.25 s to reach its end value.
    void Press(eng::Vector2 at) {
        input().Post(eng::InputEvent::MouseMove(at, {}));
        input().Post(eng::InputEvent::MouseButtonDown(0, at));
        tw.Step(15);
    }
    void Release(eng::Vector2 at) {
        input().Post(eng::InputEvent::MouseButtonUp(0, at));
        tw.Step(15);
    }
    std::string Status() { return eng::GameObject::Find("Status")->GetComponent<eng::Text>()->text(); }
    eng::InputSystem& input() { return tw.world().Service<eng::InputSystem>(); }

    test::TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;
};

TEST_F(GalleryButtonsTest, ColourPressTintsTheButtonWhileHeld) {
    eng::GameObject& button = Slot("Slot1/ColourPress");
    ASSERT_NE(button.GetComponent<Zorvik::UI::ButtonColor>(), nullptr);
    // Copied before the press, so the released colour can be compared with it exactly.
    const eng::Color normal = button.GetComponent<eng::Image>()->color();
    Press(ButtonCentre(0));
    const float pressed = 200 / 255.0f;
    EXPECT_NEAR(button.GetComponent<eng::Image>()->color().g, pressed, 1e-4f);
    Release(ButtonCentre(0));
    EXPECT_EQ(button.GetComponent<eng::Image>()->color(), normal);
    EXPECT_EQ(Status(), "Last: <b>clicked Colour press</b>");
}

TEST_F(GalleryButtonsTest, ImageSwapShowsThePressedIconWhileHeld) {
    eng::GameObject& button = Slot("Slot2/ImageSwap");
    ASSERT_NE(button.GetComponent<Zorvik::UI::ButtonImage>(), nullptr);
    const eng::Image& icon = *Slot("Slot2/ImageSwap/Icon").GetComponent<eng::Image>();
    EXPECT_EQ(icon.sprite()->name, "icons/play");
    // The sprite is read afresh after each step, while the reference stays on the same icon
    // component.
    Press(ButtonCentre(1));
    EXPECT_EQ(icon.sprite()->name, "icons/pause");
    Release(ButtonCentre(1));
    EXPECT_EQ(icon.sprite()->name, "icons/play");
    EXPECT_EQ(Status(), "Last: <b>clicked Image swap</b>");
}

TEST_F(GalleryButtonsTest, ScalePressShrinksTheFaceWhileHeld) {
    ASSERT_NE(Slot("Slot3/ScalePress").GetComponent<Zorvik::UI::ButtonScale>(), nullptr);
    // The component sits on the button, but the scale is applied to its "Face" child, so that is
    // the transform to watch.
    const eng::Transform& face = Slot("Slot3/ScalePress/Face").transform();
    Press(ButtonCentre(2));
    EXPECT_NEAR(face.localScale().x, 0.8f, 1e-4f);
    Release(ButtonCentre(2));
    EXPECT_NEAR(face.localScale().x, 1, 1e-4f);
    EXPECT_EQ(Status(), "Last: <b>clicked Scale press</b>");
}

}  // namespace
