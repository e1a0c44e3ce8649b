#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGallery.h"

namespace {

using eng::Vector2;

class WidgetsTest : public test::UiFixture {};

TEST_F(WidgetsTest, ButtonClickRunsItsNamedOperationCallsAndListenersUnlessNotInteractable) {
    auto& gallery = canvas().AddComponent<eng::UiGallery>();
    eng::GameObject& object = Box("Play", canvas(), {100, 100}, {100, 40});
    auto& button = object.AddComponent<eng::Button>();
    eng::OperationCall call;
    call.target = &canvas();
    call.operation = "OnButton";
    call.stringArgument = "Play";
    button.onClick().AddCall(call);
    int heard = 0;
    button.onClick().AddListener([&heard] { ++heard; });

    Click({150, 120});
    EXPECT_EQ(gallery.lastAction(), "clicked Play");
    EXPECT_EQ(heard, 1);

    button.SetInteractable(false);
    Click({150, 120});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(button.currentSelectionState(), eng::SelectionState::Disabled);
}

// A held control: the down runs at the press, the up at the release, also one off the element,
// and a second finger pressing meanwhile gets its own down and up.
TEST_F(WidgetsTest, EventTriggerRunsItsCallsOnEachPointersDownAndUp) {
    auto& trigger = Box("Gas", canvas(), {100, 100}, {100, 100}).AddComponent<eng::EventTrigger>();
    std::vector<std::string> heard;
    trigger.onPointerDown().AddListener([&heard] { heard.push_back("down"); });
    trigger.onPointerUp().AddListener([&heard] { heard.push_back("up"); });
    PressMouse({150, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"down"}));
    ReleaseMouse({600, 500});
    input().Post(eng::InputEvent::FingerDown(1, {120, 120}));
    input().Post(eng::InputEvent::FingerDown(2, {180, 180}));
    Step();
    input().Post(eng::InputEvent::FingerUp(2, {180, 180}));
    Step();
    input().Post(eng::InputEvent::FingerUp(1, {120, 120}));
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "down", "down", "up", "up"}));
    PressMouse({50, 50});  // beside it
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(WidgetsTest, ButtonTintsItsGraphicForItsState) {
    eng::GameObject& object = Box("Button", canvas(), {100, 100}, {100, 40});
    auto& button = object.AddComponent<eng::Button>();
    eng::ColorBlock colors;
    colors.highlightedColor = eng::Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = eng::Color(0.5f, 0.5f, 0.5f, 1);
    colors.fadeDuration = 0;
    button.SetColors(colors);
    auto* image = object.GetComponent<eng::Image>();
    MoveMouse({150, 120});
    EXPECT_FLOAT_EQ(image->tint().r, 0.9f);
    PressMouse({150, 120});
    EXPECT_FLOAT_EQ(image->tint().r, 0.5f);
    // Selected by the press, it shows selected (white by default here) once released.
    ReleaseMouse({150, 120});
    EXPECT_EQ(events().currentSelectedGameObject(), &object);
    EXPECT_FLOAT_EQ(image->tint().r, colors.selectedColor.r);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndReportsEachChange) {
    eng::GameObject& object = Box("Slider", canvas(), {100, 100}, {200, 20});
    auto& slider = object.AddComponent<eng::Slider>();
    slider.SetRange(0, 100);
    slider.SetWholeNumbers(true);
    eng::GameObject& fill = Box("Fill", object, {}, {});
    slider.SetFillRect(fill.rectTransform());
    std::vector<float> heard;
    slider.onValueChanged().AddListener([&heard](float v) { heard.push_back(v); });

    PressMouse({151, 110});  // a quarter along, rounded to a whole number
    EXPECT_EQ(slider.value(), 26);
    MoveMouse({250, 110});
    MoveMouse({400, 110});  // past the end
    ReleaseMouse({400, 110});
    EXPECT_EQ(heard, (std::vector<float>{26, 75, 100}));
    EXPECT_EQ(fill.rectTransform()->anchorMax(), Vector2(1, 1));

    slider.SetValue(100);  // no change, no call
    slider.SetValueWithoutNotify(30);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_NEAR(fill.rectTransform()->anchorMax().x, 0.3f, 1e-6f);
    EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-6f);
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto& groupObject = Element("Group", canvas(), {0, 0}, {800, 600});
    auto& group = groupObject.AddComponent<eng::ToggleGroup>();
    std::vector<std::string> heard;
    eng::Toggle* toggles[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "T" + std::to_string(i);
        eng::GameObject& object = Box(name, groupObject, {100.0f + 100 * i, 100}, {50, 50});
        toggles[i] = &object.AddComponent<eng::Toggle>();
        eng::GameObject& check = Box(name + "Check", object, {}, {10, 10});
        toggles[i]->SetGraphic(check.GetComponent<eng::Image>());
        toggles[i]->SetIsOn(i == 0);
        toggles[i]->SetGroup(&group);
        toggles[i]->onValueChanged().AddListener(
            [&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
    }
    Click({325, 125});
    EXPECT_EQ(heard, (std::vector<std::string>{"T0 off", "T2 on"}));
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
    heard.clear();
    Click({325, 125});  // the one that is on stays on
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toggles[2]->isOn());
    group.SetAllowSwitchOff(true);
    Click({325, 125});
    EXPECT_EQ(heard, (std::vector<std::string>{"T2 off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, ScrollViewMovesItsContentClipsItAndSharesThePositionWithItsScrollbar) {
    eng::GameObject& view = Box("View", canvas(), {100, 100}, {200, 200});
    view.AddComponent<eng::RectMask2D>();
    eng::GameObject& content = Element("Content", view, {}, {200, 600});
    eng::RectTransform& c = *content.rectTransform();
    c.SetAnchorMin({0, 1});
    c.SetAnchorMax({0, 1});
    c.SetPivot({0, 1});
    c.SetAnchoredPosition({0, 0});
    eng::GameObject& last = Box("Last", content, {0, 0}, {200, 100});  // the bottom of the content
    Record(last);
    eng::GameObject& barObject = Box("Bar", canvas(), {300, 100}, {20, 200});
    auto& bar = barObject.AddComponent<eng::Scrollbar>();
    bar.SetDirection(eng::SlideDirection::BottomToTop);
    auto& scroll = view.AddComponent<eng::ScrollRect>();
    scroll.SetContent(&c);
    scroll.SetHorizontal(false);
    scroll.SetVerticalScrollbar(&bar);
    Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);  // the top in view
    EXPECT_NEAR(bar.size(), 1.0f / 3, 1e-5f);
    EXPECT_NEAR(bar.value(), 1, 1e-5f);

    // The bottom of the content is out of view: clipped, so it takes no hits.
    Click({150, 150});
    EXPECT_TRUE(log_.empty());

    bar.SetValue(0);
    EXPECT_NEAR(c.anchoredPosition().y, 400, 1e-3f);
    Click({150, 150});
    EXPECT_EQ(log_.front(), "Last.Enter");

    // The wheel turned away from the user brings the top back, 30 units a step, never past it.
    scroll.SetScrollSensitivity(30);
    input().Post(eng::InputEvent::MouseWheel({0, 2}));
    Step();
    EXPECT_NEAR(c.anchoredPosition().y, 340, 1e-3f);
    EXPECT_NEAR(bar.value(), 60.0f / 400, 1e-4f);
    input().Post(eng::InputEvent::MouseWheel({0, 100}));
    Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(WidgetsTest, ScrollbarJumpsToAPressOnItsTrackAndKeepsToItsSteps) {
    eng::GameObject& object = Box("Bar", canvas(), {100, 100}, {200, 20});
    auto& bar = object.AddComponent<eng::Scrollbar>();
    eng::GameObject& area = Element("Area", object, {}, {});
    area.rectTransform()->SetAnchorMax({1, 1});
    eng::GameObject& handle = Box("Handle", area, {}, {});
    bar.SetHandleRect(handle.rectTransform());
    bar.SetSize(0.2f);
    PressMouse({280, 110});  // the handle's middle at 90% of the track: value (0.9 - 0.1) / 0.8
    ReleaseMouse({280, 110});
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5f);
    EXPECT_NEAR(handle.rectTransform()->anchorMin().x, 0.8f, 1e-5f);
    bar.SetNumberOfSteps(5);
    bar.SetValue(0.3f);
    EXPECT_NEAR(bar.value(), 0.25f, 1e-6f);
}

class NavigationTest : public test::UiFixture {
protected:
    // A 2 x 2 grid of buttons: A B on top, C D below.
    void SetUp() override {
        const char* names[4] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& object =
                Box(names[i], canvas(), {100.0f + 200 * (i % 2), 400.0f - 200 * (i / 2)}, {100, 50});
            buttons_[i] = &object.AddComponent<eng::Button>();
            buttons_[i]->onClick().AddListener([this, i] { clicked_.push_back(i); });
        }
    }
    std::string Selected() {
        eng::GameObject* s = events().currentSelectedGameObject();
        return s ? s->name() : "none";
    }
    void Pad(eng::GamepadButton button) {
        input().Post(eng::InputEvent::GamepadButtonDown(7, button));
        Step();
        input().Post(eng::InputEvent::GamepadButtonUp(7, button));
        Step();
    }
    eng::Button* buttons_[4] = {};
    std::vector<int> clicked_;
};

TEST_F(NavigationTest, ArrowsMoveTheSelectionAndEnterPressesIt) {
    Key(eng::KeyCode::DownArrow);  // nothing selected: the top-left one is
    EXPECT_EQ(Selected(), "A");
    Key(eng::KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "B");
    Key(eng::KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "D");
    Key(eng::KeyCode::DownArrow);  // nothing further down
    EXPECT_EQ(Selected(), "D");
    Key(eng::KeyCode::Return);
    EXPECT_EQ(clicked_, (std::vector<int>{3}));
    // A button that is not interactable is passed over: left of D, A is the nearest one left.
    buttons_[2]->SetInteractable(false);
    Key(eng::KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), "A");
}

TEST_F(NavigationTest, GamepadNavigatesWithTheDpadAndTheStickAndPressesWithSouth) {
    events().SetFirstSelected(&buttons_[3]->gameObject());
    Pad(eng::GamepadButton::DPadUp);  // nothing selected: the first selected is
    EXPECT_EQ(Selected(), "D");
    Pad(eng::GamepadButton::DPadLeft);
    EXPECT_EQ(Selected(), "C");
    Pad(eng::GamepadButton::South);
    EXPECT_EQ(clicked_, (std::vector<int>{2}));
    // Held, the stick moves once, then again after the repeat delay.
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftY, 0.9f));
    Step();
    EXPECT_EQ(Selected(), "A");
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftY, 0));
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftX, 0.9f));
    Step();
    EXPECT_EQ(Selected(), "B");
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftX, 0));
    Step();
    // On a slider the stick steps the value: once at once, again after 0.4 s, then every 0.1 s.
    eng::GameObject& object = Box("Slider", canvas(), {100, 50}, {200, 20});
    auto& slider = object.AddComponent<eng::Slider>();
    slider.SetRange(0, 100);
    slider.SetWholeNumbers(true);
    slider.Select();
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftX, 0.9f));
    Step();
    EXPECT_EQ(slider.value(), 1);
    Step(20);  // a third of a second
    EXPECT_EQ(slider.value(), 1);
    Step(40);  // held for a second: repeats at 0.4, 0.5, ... 1.0 s
    EXPECT_EQ(slider.value(), 8);
    input().Post(eng::InputEvent::GamepadAxisMoved(7, eng::GamepadAxis::LeftX, 0));
    Step(30);
    EXPECT_EQ(slider.value(), 8);
}

TEST_F(NavigationTest, BackGoesToTheSelectedObjectsParentsThenToTheOtherBackHandlers) {
    auto& onCanvas = Record(canvas());
    eng::GameObject& panel = Element("Panel", canvas(), {}, {800, 600});
    auto& onPanel = Record(panel);
    buttons_[0]->gameObject().transform().SetParent(&panel.transform(), true);
    buttons_[0]->Select();
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(log_, (std::vector<std::string>{"Panel.Back"}));
    log_.clear();
    onPanel.useBack = false;  // heard but not used: it goes on
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(log_, (std::vector<std::string>{"Panel.Back", "Canvas.Back"}));
    log_.clear();
    events().SetSelectedGameObject(nullptr);
    onCanvas.useBack = false;
    Pad(eng::GamepadButton::East);
    EXPECT_EQ(log_, (std::vector<std::string>{"Canvas.Back", "Panel.Back"}));
}

}  // namespace
