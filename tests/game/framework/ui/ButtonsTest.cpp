/*
 * Checks the three button kinds, which animate by scale, colour or sprite, and the hit area they
 * share: the raycast flag of the button's own image, which is off while an appearance animation
 * runs. Most tests call the button directly and step a world with fixed frames, comparing values
 * with easing curves computed here. The last fixture sends mouse input through a canvas and the
 * event system instead, so that hit testing takes part. Default easing is set to linear first,
 * because the expected press values are worked out from straight lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/GameTypes.h"
#include "game/framework/core/NotImplementedException.h"
#include "game/framework/ui/ButtonColor.h"
#include "game/framework/ui/ButtonImage.h"
#include "game/framework/ui/ButtonScale.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::UI::BaseButton;
using Zorvik::UI::ButtonColor;
using Zorvik::UI::ButtonImage;
using Zorvik::UI::ButtonScale;

/// The back-out curve: overshoots by the classic 1.70158, then settles on 1.
float BackOut(float t) {
    // Half-way, at t = 0.5, u is -0.5 and the sum is 1 - 0.3377 + 0.4254, about 1.0877: already
    // past the end value. At t = 1, u is 0 and the result is exactly 1.
    const float c1 = 1.70158f;
    const float u = t - 1;
    return 1 + (c1 + 1) * u * u * u + c1 * u * u;
}

/// The sine-in curve.
float SineIn(float t) {
    // At t = 0.5 this is 1 - cos(45 degrees), about 0.293, so the fade starts slower than a
    // straight line would.
    return 1 - std::cos(t * 3.14159265f / 2);
}

/// A button object with its own image and a child picture set as `target`, on the interface layer;
/// the object is switched on (which wakes the button) only when `active`.
template <class B>
B& MakeButton(bool active = true) {
    eng::GameObject& object = eng::GameObject::Create("button", true);
    object.SetLayer(eng::Layers::UI);
    // Kept off while it is put together, so that the button finds its image and its target in
    // place when it wakes. Waking is when the target stops taking hits.
    object.SetActive(false);
    object.AddComponent<eng::Image>();
    eng::GameObject& picture = eng::GameObject::Create("picture", true);
    picture.SetLayer(eng::Layers::UI);
    picture.transform().SetParent(&object.transform(), false);
    B& button = object.AddComponent<B>();
    button.target = &picture.AddComponent<eng::Image>();
    object.SetActive(active);
    return button;
}

eng::Image& OwnImage(BaseButton& b) {
    return *b.gameObject().GetComponent<eng::Image>();
}

/// Tweens linear as at start-up, frames of `FrameTime` seconds.
template <int FrameTimeMs>
class ButtonWorld : public testing::Test {
protected:
    ButtonWorld() {
        Kelvane::RegisterGameTypes();
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    }
    // The time scale is global. Restoring it in the destructor covers a test that sets it to 0 and
    // then stops early.
    ~ButtonWorld() override { eng::Time::SetTimeScale(1); }

    // The frame length is given in whole milliseconds, as a template argument, and turned into
    // seconds here: 250 becomes 0.25.
    test::TestWorld tw{FrameTimeMs / 1000.0f};
};

using ButtonsTest = ButtonWorld<250>;

// --- hit area --------------------------------------------------------------------------------

TEST_F(ButtonsTest, OnlyTheButtonsOwnImageTakesHits) {
    ButtonScale& button = MakeButton<ButtonScale>();
    EXPECT_TRUE(OwnImage(button).raycastTarget());
    EXPECT_FALSE(button.target->raycastTarget());
    EXPECT_TRUE(button.IsInteractable());
    button.SetIsInteractable(false);
    EXPECT_FALSE(OwnImage(button).raycastTarget());
    EXPECT_FALSE(button.IsInteractable());
}

// Guards the exception to the rule above: a target normally loses its raycast flag, but here that
// would switch off the button itself.
TEST_F(ButtonsTest, ATargetThatIsTheButtonsOwnImageStaysTheHitArea) {
    eng::GameObject& object = eng::GameObject::Create("button", true);
    object.SetActive(false);
    auto& own = object.AddComponent<eng::Image>();
    auto& button = object.AddComponent<ButtonScale>();
    button.target = &own;
    object.SetActive(true);
    EXPECT_TRUE(own.raycastTarget());
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(ButtonsTest, AButtonNotWokenYetFindsItsImageAtFirstUse) {
    ButtonScale& button = MakeButton<ButtonScale>(false);
    button.SetIsInteractable(false);
    EXPECT_FALSE(OwnImage(button).raycastTarget());
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(ButtonsTest, WithoutAnImageOfItsOwnItWarnsOnceAndIsNeverInteractable) {
    // Capture starts before the button is added, so the one warning allowed covers waking as well
    // as the two calls that follow.
    eng::LogCapture log;
    auto& button = eng::GameObject::Create("bare", true).AddComponent<ButtonScale>();
    button.SetIsInteractable(true);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("bare"));
}

// --- appearance ------------------------------------------------------------------------------

TEST_F(ButtonsTest, ScaleShowPopsTheTargetInAfterTheDelayAndOnlyThenTakesHits) {
    // Interface sequences run in real time: a paused game does not hold the animation.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        eng::Time::SetTimeScale(timeScale);
        ButtonScale& button = MakeButton<ButtonScale>();
        eng::Transform& picture = button.target->transform();
        button.AnimateScaleShow(0.5f, 1);
        EXPECT_EQ(picture.localScale(), eng::Vector3::zero);
        EXPECT_FALSE(button.IsInteractable());
        // Two frames of 0.25 s use up the delay of 0.5 s with the scale still at 0. The next four
        // stand at a quarter, a half, three quarters and the end of the 1 s animation, and hits
        // are taken again only at the last.
        const struct {
            int frames;
            float scale;
            bool interactable;
        } checkpoints[] = {{2, 0, false},
                           {1, BackOut(0.25f), false},
                           {1, BackOut(0.5f), false},
                           {1, BackOut(0.75f), false},
                           {1, 1, true}};
        for (const auto& c : checkpoints) {
            tw.Step(c.frames);
            EXPECT_NEAR(picture.localScale().x, c.scale, 1e-4f);
            EXPECT_NEAR(picture.localScale().z, c.scale, 1e-4f);
            EXPECT_EQ(button.IsInteractable(), c.interactable);
        }
        EXPECT_GT(BackOut(0.5f), 1);  // the overshoot
        EXPECT_FALSE(button.IsAnySequenceRunning());
    }
}

TEST_F(ButtonsTest, ScaleShowCalledAgainStartsOverFromZero) {
    ButtonScale& button = MakeButton<ButtonScale>();
    eng::Transform& picture = button.target->transform();
    button.AnimateScaleShow(0, 1);
    tw.Step(3);
    EXPECT_GT(picture.localScale().x, 0.5f);
    // The first run is 0.75 s in and would end one frame from now. The button still refusing hits
    // two frames later shows that the first run's ending was dropped, not merely overtaken.
    button.AnimateScaleShow(0, 1);
    EXPECT_EQ(picture.localScale(), eng::Vector3::zero);
    EXPECT_FALSE(button.IsInteractable());
    tw.Step(2);
    EXPECT_NEAR(picture.localScale().x, BackOut(0.5f), 1e-4f);
    EXPECT_FALSE(button.IsInteractable());
    tw.Step(2);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(ButtonsTest, FadeShowFadesTheTargetInKeepingItsColour) {
    ButtonColor& button = MakeButton<ButtonColor>();
    button.target->SetColor({0.2f, 0.4f, 0.6f, 0.9f});
    button.AnimateFadeShow(0.25f, 1);
    // Alpha drops to 0 at once, before the delay has passed, while the other channels stay. The
    // fade ends at full alpha, 1, and not at the 0.9 set before.
    EXPECT_EQ(button.target->color(), (eng::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_FALSE(button.IsInteractable());
    tw.Step(3);
    // Three frames are 0.75 s; less the delay of 0.25 s, the fade is 0.5 s into its 1 s.
    EXPECT_NEAR(button.target->color().a, SineIn(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(button.target->color().g, 0.4f);
    tw.Step(2);
    EXPECT_FLOAT_EQ(button.target->color().a, 1);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(ButtonsTest, AButtonSwitchedOffMidAnimationStopsWhereItWas) {
    ButtonScale& button = MakeButton<ButtonScale>();
    button.AnimateScaleShow(0, 1);
    tw.Step(2);
    button.Deactivate();
    tw.Step(4);
    // Four more frames would have finished the animation, but the scale stays at its half-way
    // value of about 1.0877. The ending did not run either, so the button still refuses hits.
    EXPECT_NEAR(button.target->transform().localScale().x, BackOut(0.5f), 1e-4f);
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(ButtonsTest, AButtonDestroyedAloneMidAnimationIsNotCalledBack) {
    // Disabled before it animates, the button has no disable hook at its end: its sequence plays on.
    ButtonScale& button = MakeButton<ButtonScale>();
    // Both references are taken now because the button is gone after Destroy, while its object,
    // image and picture remain.
    eng::Image& own = OwnImage(button);
    eng::Transform& picture = button.target->transform();
    button.SetEnabled(false);
    button.AnimateScaleShow(0, 0.5f);
    eng::Destroy(button);
    tw.Step(4);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);
    // The picture reached full size, yet the image still refuses hits: switching them back on is
    // the button's part of the ending, and that was left out.
    EXPECT_FALSE(own.raycastTarget());
}

TEST_F(ButtonsTest, WithoutATargetAnimationsWarnOnceAndChangeNothing) {
    eng::GameObject& object = eng::GameObject::Create("untargeted", true);
    object.AddComponent<eng::Image>();
    eng::LogCapture log;
    auto& scale = object.AddComponent<ButtonScale>();
    scale.AnimateScaleShow(0, 1);
    scale.AnimateFadeShow(0, 1);
    scale.AnimatePress();
    scale.AnimateUnpress();
    // A show without a target must leave the hit area alone; switching it off would leave the
    // button dead, with no animation to switch it on again.
    EXPECT_TRUE(scale.IsInteractable());
    EXPECT_FALSE(scale.IsAnySequenceRunning());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
}

// --- press animations ------------------------------------------------------------------------

/// Frames of 0.05 s: a scale press (0.1 s) is half done after one frame, a colour press (0.2 s) after
/// two.
using ButtonPressTest = ButtonWorld<50>;

TEST_F(ButtonPressTest, ScaleShrinksToFourFifthsAndBackLinearly) {
    ButtonScale& button = MakeButton<ButtonScale>();
    eng::Transform& picture = button.target->transform();
    // An empty act just lets time pass. Pressing at 0.9 heads for 0.8 over a full 0.1 s again, so
    // one frame covers half the remaining way and gives 0.85.
    const struct {
        std::function<void()> act;
        int frames;
        float scale;
    } steps[] = {
        {[&] { button.AnimatePress(); }, 1, 0.9f},
        {[] {}, 1, 0.8f},
        {[] {}, 3, 0.8f},
        {[&] { button.AnimateUnpress(); }, 1, 0.9f},
        // Pressed again half-way back: it turns round from where it stands.
        {[&] { button.AnimatePress(); }, 1, 0.85f},
        {[&] { button.AnimateUnpress(); }, 2, 1},
    };
    for (const auto& s : steps) {
        s.act();
        tw.Step(s.frames);
        EXPECT_NEAR(picture.localScale().x, s.scale, 1e-4f);
        EXPECT_NEAR(picture.localScale().y, s.scale, 1e-4f);
    }
    EXPECT_FALSE(button.IsAnySequenceRunning());
}

TEST_F(ButtonPressTest, ColourTurnsPressedAndBackToTheColourAtCreation) {
    ButtonColor& button = MakeButton<ButtonColor>(false);
    // The colour must be set before Activate, as the button notes it on waking and returns to it
    // on release.
    OwnImage(button).SetColor({1, 0.5f, 0, 1});
    button.Activate();
    const float pressed = 200 / 255.0f;
    EXPECT_EQ(button.pressedColor, (eng::Color{pressed, pressed, pressed, 1}));
    eng::Image& own = OwnImage(button);

    button.AnimatePress();
    tw.Step(2);
    // Two frames are half of 0.2 s. Red goes from 1 towards 0.784 and stands near 0.892; blue goes
    // from 0 and stands near 0.392.
    EXPECT_NEAR(own.color().r, (1 + pressed) / 2, 1e-4f);
    EXPECT_NEAR(own.color().b, pressed / 2, 1e-4f);
    tw.Step(2);
    EXPECT_NEAR(own.color().g, pressed, 1e-4f);
    button.AnimateUnpress();
    tw.Step(4);
    EXPECT_EQ(own.color(), (eng::Color{1, 0.5f, 0, 1}));
    // The press colours the button's own image, so the target keeps the white it had.
    EXPECT_EQ(button.target->color(), eng::Color::white);
}

TEST_F(ButtonPressTest, ColourUsesTheTextWhenThereIsNoImage) {
    eng::GameObject& object = eng::GameObject::Create("label button", true);
    object.SetActive(false);
    auto& text = object.AddComponent<eng::Text>();
    // Black is set while the object is off, for the same reason as above: it is the colour that
    // release must bring back.
    text.SetColor(eng::Color::black);
    auto& button = object.AddComponent<ButtonColor>();
    object.SetActive(true);
    button.AnimatePress();
    tw.Step(4);
    EXPECT_NEAR(text.color().r, 200 / 255.0f, 1e-4f);
    button.AnimateUnpress();
    tw.Step(4);
    EXPECT_EQ(text.color(), eng::Color::black);
}

TEST_F(ButtonPressTest, ColourWithoutImageOrTextFailsAtCreation) {
    eng::LogCapture log;
    eng::GameObject::Create("nothing", true).AddComponent<ButtonColor>();
    // The failure in the waking hook is logged as an exception and does not reach the caller of
    // AddComponent, so the test reads the log.
    EXPECT_EQ(log.Count(eng::LogLevel::Exception), 1u);
}

TEST_F(ButtonPressTest, ImageSwapsTheTargetsSpriteAtOnce) {
    // As a scene file sets them: by name, found in the sprite library at creation.
    ButtonImage& button = MakeButton<ButtonImage>(false);
    button.normalImage.path = "icons/play";
    button.pressedImage.path = "icons/pause";
    button.Activate();
    // A missing sprite reads as an empty name, so a failed lookup shows as a mismatch instead of a
    // null access. No frame is stepped between the checks, because the swap is immediate.
    const auto shown = [&] { return button.target->sprite() ? button.target->sprite()->name : ""; };
    EXPECT_EQ(shown(), "icons/play");
    button.AnimatePress();
    EXPECT_EQ(shown(), "icons/pause");
    button.AnimateUnpress();
    EXPECT_EQ(shown(), "icons/play");
}

// --- pointer handlers ------------------------------------------------------------------------

TEST_F(ButtonsTest, PointerDownAndUpAnimateAndAClickRunsTheActions) {
    ButtonScale& button = MakeButton<ButtonScale>();
    eng::PointerEventData pointer;
    button.OnPointerClick(pointer);  // nothing bound: ignored
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.OnPointerDown(pointer);
    // One frame of 0.25 s outlasts the 0.1 s press, so a single step reaches the end value.
    tw.Step();
    EXPECT_NEAR(button.target->transform().localScale().x, 0.8f, 1e-4f);
    button.OnPointerUp(pointer);
    button.OnPointerClick(pointer);
    tw.Step();
    EXPECT_NEAR(button.target->transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

/// A scale button on an overlay canvas, pressed and clicked through the event system with the mouse.
class ButtonPointerTest : public test::UiFixture {
protected:
    void SetUp() override {
        Kelvane::RegisterGameTypes();
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
        canvas().SetLayer(eng::Layers::UI);
        eng::GameObject& object = Box("Button", canvas(), {100, 100}, {200, 80});
        object.SetLayer(eng::Layers::UI);
        object.SetActive(false);
        // The picture covers the whole button, so clicks get through to the button only because
        // its target takes no hits.
        eng::GameObject& picture = Box("Picture", object, {0, 0}, {200, 80});
        picture.SetLayer(eng::Layers::UI);
        button_ = &object.AddComponent<ButtonScale>();
        button_->target = picture.GetComponent<eng::Image>();
        button_->onClick.AddListener([this] { ++clicks_; });
        object.SetActive(true);
    }

    float PictureScale() const { return button_->target->transform().localScale().x; }

    // The middle of the button's box: 100 + 200 / 2 across and 100 + 80 / 2 down the other axis.
    static constexpr eng::Vector2 kOnButton{200, 140};
    ButtonScale* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ButtonPointerTest, ClicksRunTheActionsAndPressesScaleThePicture) {
    MoveMouse(kOnButton);
    PressMouse(kOnButton);
    Step(6);  // 0.1 s and more
    EXPECT_NEAR(PictureScale(), 0.8f, 1e-4f);
    EXPECT_EQ(clicks_, 0);
    ReleaseMouse(kOnButton);
    Step(6);
    EXPECT_NEAR(PictureScale(), 1, 1e-4f);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonPointerTest, AButtonInItsAppearanceAnimationCannotBeClickedUntilItEnds) {
    // 0.3 s at 60 frames a second: the animation's last callback runs in its 18th frame.
    button_->AnimateScaleShow(0, 0.3f);
    Click(kOnButton);
    Step(10);
    Click(kOnButton);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->IsInteractable());
    // Clicks take frames too: the two Step calls add up to 12, and the two clicks before this
    // point supply the other 6 of the 18.
    Step(2);
    EXPECT_TRUE(button_->IsInteractable());
    Click(kOnButton);
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
