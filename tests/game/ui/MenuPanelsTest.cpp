#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/framework/ui/CanvasManager.h"
#include "game/ui/hud/Downloading.h"
#include "game/ui/hud/Finish.h"
#include "game/ui/hud/Pause.h"
#include "support/EventRecorder.h"
#include "support/TestWorld.h"

namespace {

using namespace Kelvane::UI;
using Zorvik::Events;

class MenuPanels : public testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    MenuPanels() {
        Kelvane::RegisterGameTypes();
        tw.world().Service<eng::InputSystem>().SetScreenSize(1280, 720);
        hud_.AddComponent<eng::Canvas>();
        hud_.SetActive(false);
    }

    eng::GameObject& Element(const std::string& name, eng::Transform& parent) {
        eng::GameObject& object = eng::GameObject::Create(name, true);
        object.transform().SetParent(&parent, false);
        return object;
    }
    template <class P>
    P& Panel(float showTime = 0, float hideTime = 0) {
        P& panel = Element("Panel", hud_.transform()).AddComponent<P>();
        panel.showTime = showTime;
        panel.hideTime = hideTime;
        return panel;
    }
    /// A button under `panel` that calls the panel's operation when clicked or submitted.
    eng::Button& ButtonFor(Zorvik::UI::CanvasElement& panel, const std::string& operation, float y) {
        eng::GameObject& object = Element(operation, panel.transform());
        object.rectTransform()->SetAnchoredPosition({0, y});
        object.rectTransform()->SetSizeDelta({200, 60});
        object.AddComponent<eng::Image>();
        eng::Button& button = object.AddComponent<eng::Button>();
        eng::OperationCall call;
        call.target = &panel.gameObject();
        call.operation = operation;
        button.onClick().AddCall(call);
        return button;
    }
    void Wake() {
        hud_.AddComponent<Zorvik::UI::CanvasManager>();
        hud_.SetActive(true);
        tw.Step();
    }
    void Key(eng::KeyCode key) {
        auto& input = tw.world().Service<eng::InputSystem>();
        input.Post(eng::InputEvent::KeyDown(key));
        tw.Step();
        input.Post(eng::InputEvent::KeyUp(key));
        tw.Step();
    }
    static bool Shown(const Zorvik::UI::CanvasElement& panel) { return panel.gameObject().activeSelf(); }

    test::TestWorld tw{kFrame};
    eng::GameObject& hud_ = eng::GameObject::Create("HUD", true);
};

TEST_F(MenuPanels, PauseShowsAndHidesEveryTimeAndIsWorkedByKeys) {
    Pause& pause = Panel<Pause>(0.25f, 0.5f);
    eng::Button& resume = ButtonFor(pause, "OnResume", 80);
    ButtonFor(pause, "OnReplay", 0);
    ButtonFor(pause, "OnLoadHome", -80);
    Wake();
    test::EventRecorder<> resumes{Events::GameResumeRequested};
    test::EventRecorder<> replays{Events::GameReplayRequested};

    for (int round = 0; round < 2; ++round) {
        Events::GamePaused.Call();
        EXPECT_TRUE(Shown(pause));
        EXPECT_EQ(eng::EventSystem::current().currentSelectedGameObject(), &resume.gameObject());
        Events::GameResumed.Call();
        tw.Step();
        EXPECT_TRUE(Shown(pause)) << "hiding takes half a second";
        tw.Step(2);
        EXPECT_FALSE(Shown(pause));
    }

    Events::GamePaused.Call();
    tw.Step();
    Key(eng::KeyCode::Return);
    EXPECT_EQ(resumes.count(), 1u);
    Key(eng::KeyCode::Escape);  // back resumes too
    EXPECT_EQ(resumes.count(), 2u);
    Key(eng::KeyCode::DownArrow);
    Key(eng::KeyCode::Return);
    EXPECT_EQ(replays.count(), 1u);
    EXPECT_EQ(resumes.count(), 2u);
}

TEST_F(MenuPanels, ReplayOrHomeSwapsThePauseOrFinishPanelForTheProgressPanel) {
    Pause& pause = Panel<Pause>();
    Finish& finish = Panel<Finish>();
    ButtonFor(finish, "OnReplay", 0);
    Downloading& progress = Panel<Downloading>();
    Wake();
    test::EventRecorder<> homes{Events::GameLoadHomeSceneRequested};

    Events::GamePaused.Call();
    Events::GameReplay.Call();
    tw.Step();
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(Shown(progress));

    progress.gameObject().SetActive(false);
    Events::GameFinished.Call();
    EXPECT_TRUE(Shown(finish));
    EXPECT_FALSE(Shown(pause));
    finish.OnLoadHome();
    EXPECT_EQ(homes.count(), 1u);
    Events::GameLoadHomeScene.Call();
    tw.Step();
    EXPECT_FALSE(Shown(finish));
    EXPECT_TRUE(Shown(progress));
}

TEST_F(MenuPanels, ProgressFillsOnGameTimeAndEndsBeforeDrawingTheFullBar) {
    Downloading& progress = Panel<Downloading>();
    progress.foreground = &Element("Bar", progress.transform()).AddComponent<eng::Image>();
    eng::GameObject& holder = Element("Holder", progress.transform());
    progress.progressTextHolder = &holder.AddComponent<Zorvik::Core::Base>();
    eng::GameObject& label = Element("Label", holder.transform());
    label.AddComponent<eng::Text>();
    progress.progressText = &label.AddComponent<Zorvik::UI::BaseText>();
    Wake();

    std::vector<std::string> labels;
    std::vector<float> fills;
    std::vector<float> places;
    Events::GameReplay.Call();
    for (int frame = 0; frame < 6; ++frame) {
        const std::string& text = label.GetComponent<eng::Text>()->text();
        if (labels.empty() || labels.back() != text) {
            labels.push_back(text);
            fills.push_back(progress.foreground->fillAmount());
            places.push_back(holder.rectTransform()->anchoredPosition().x);
        }
        tw.Step();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0%", "25%", "50%", "75%"}));
    EXPECT_EQ(fills, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(places, (std::vector<float>{0, 137.5f, 275, 412.5f}));
}

}  // namespace
