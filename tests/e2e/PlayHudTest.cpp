#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/Downloading.h"
#include "game/ui/hud/Finish.h"
#include "game/ui/hud/Pause.h"
#include "game/ui/hud/PlayerCrosshair.h"
#include "game/ui/hud/Radar.h"
#include "game/ui/hud/WeaponChoose.h"
#include "support/EventRecorder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::GamepadButton;
using eng::InputEvent;
using eng::KeyCode;
using Zorvik::Events;

/// The proving ground's HUD at 60 frames a second, worked with scripted keys.
class PlayHud : public testing::Test {
protected:
    PlayHud() : previousRoot_(eng::Content::Root()), script_(tw.world().Service<eng::ScriptedInput>()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
    }
    ~PlayHud() override { eng::Content::SetRoot(previousRoot_); }

    /// Presses and releases `key` over the next two frames, then lets the panels settle.
    void Press(KeyCode key, int settle = 30) {
        const auto frame = tw.world().clock().frameCount();
        script_.At(frame + 1, InputEvent::KeyDown(key));
        script_.At(frame + 2, InputEvent::KeyUp(key));
        tw.Step(2 + settle);
    }
    /// Presses and releases a gamepad button, then lets the panels settle.
    void Pad(GamepadButton button, int settle = 30) {
        const auto frame = tw.world().clock().frameCount();
        script_.At(frame + 1, InputEvent::GamepadButtonDown(0, button));
        script_.At(frame + 2, InputEvent::GamepadButtonUp(0, button));
        tw.Step(2 + settle);
    }
    /// Leans the left stick down for a frame, then lets it go.
    void StickDown() {
        const auto frame = tw.world().clock().frameCount();
        script_.At(frame + 1, InputEvent::GamepadAxisMoved(0, eng::GamepadAxis::LeftY, -0.9f));
        script_.At(frame + 2, InputEvent::GamepadAxisMoved(0, eng::GamepadAxis::LeftY, 0));
        tw.Step(32);
    }
    /// Moves the mouse onto the button named `name` of `panel` and clicks it.
    void Click(const eng::Component& panel, const std::string& name, int settle = 30) {
        eng::Transform* child = panel.transform().Find("Box/" + name);
        ASSERT_TRUE(child) << name;
        const eng::Vector2 at = child->gameObject().GetComponent<eng::Button>()->ScreenCenter();
        const auto frame = tw.world().clock().frameCount();
        script_.At(frame + 1, InputEvent::MouseMove(at, {}));
        script_.At(frame + 2, InputEvent::MouseButtonDown(0, at));
        script_.At(frame + 3, InputEvent::MouseButtonUp(0, at));
        tw.Step(3 + settle);
    }
    void LoadProvingGround() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ProvingGround"));
        Events::SceneLoaded.Call();  // as the application's manager does after every load
        tw.Step(30);
    }

    /// The panel of type P on the HUD's child `name` (found also while hidden).
    template <class P>
    static P* PanelNamed(const std::string& name) {
        eng::GameObject* hud = eng::GameObject::Find("PlayHUD");
        eng::Transform* child = hud ? hud->transform().Find(name) : nullptr;
        return child ? child->gameObject().GetComponent<P>() : nullptr;
    }
    static bool Shown(const eng::Component& panel) { return panel.gameObject().activeSelf(); }

    test::TempPrefs prefs;
    test::TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;

protected:
    eng::ScriptedInput& script_;
};

TEST_F(PlayHud, TheHudShowsTheTargetsOnTheRadarAndPausesAndResumesFromTheKeyboard) {
    LoadProvingGround();
    Kelvane::UI::Radar* radar = Kelvane::UI::Radar::GetInstance();
    ASSERT_TRUE(radar);
    EXPECT_TRUE(Shown(*radar));
    EXPECT_EQ(radar->RadarableObjectCount(), 4u);  // the four practice targets
    ASSERT_TRUE(PanelNamed<Kelvane::UI::PlayerCrosshair>("Crosshair"));
    ASSERT_TRUE(PanelNamed<Kelvane::UI::Pause>("Pause"));
    ASSERT_TRUE(PanelNamed<Kelvane::UI::WeaponChooseDesktop>("Weapon Choose"));
    auto& crosshair = *PanelNamed<Kelvane::UI::PlayerCrosshair>("Crosshair");
    EXPECT_TRUE(Shown(crosshair));
    auto& pause = *PanelNamed<Kelvane::UI::Pause>("Pause");
    EXPECT_FALSE(Shown(pause));

    // Holding the weapon-choice key opens the slot row with the rifle's rounds in the first slot.
    auto& choose = *PanelNamed<Kelvane::UI::WeaponChooseDesktop>("Weapon Choose");
    script_.At(tw.world().clock().frameCount() + 1, InputEvent::KeyDown(KeyCode::P));
    tw.Step(10);
    EXPECT_TRUE(Shown(choose));
    EXPECT_EQ(choose.buttons[0]->textInfo->text(), "120");  // 30 in the magazine, 90 in reserve
    EXPECT_EQ(choose.buttons[1]->buttonID, -1);
    script_.At(tw.world().clock().frameCount() + 1, InputEvent::KeyUp(KeyCode::P));
    tw.Step(30);
    EXPECT_FALSE(Shown(choose));

    Press(KeyCode::Escape);
    EXPECT_TRUE(Kelvane::GameManager::IsGamePaused());
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(*radar));
    EXPECT_FALSE(Shown(crosshair));

    Press(KeyCode::Return);  // the focused first button resumes
    EXPECT_FALSE(Kelvane::GameManager::IsGamePaused());
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(Shown(*radar));
    EXPECT_TRUE(Shown(crosshair));
}

// Every way of leaving the pause panel resumes the play once, and the key or button that did it is
// not taken as a game action as well (a second pause, a jump, a crouch, a shot).
TEST_F(PlayHud, ThePausePanelIsWorkedByTheKeyboardAGamepadAndTheMouse) {
    LoadProvingGround();
    auto& pause = *PanelNamed<Kelvane::UI::Pause>("Pause");
    test::EventRecorder<> pauses{Events::GamePauseRequested};
    test::EventRecorder<> jumps{Events::JumpRequested};
    test::EventRecorder<> crouches{Events::CrouchRequested};
    test::EventRecorder<> fires{Events::FireRequested};
    struct Case {
        const char* how;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    const Case cases[] = {
        {"Escape, Escape", [&] { Press(KeyCode::Escape); }, [&] { Press(KeyCode::Escape); }},
        {"Escape, Enter", [&] { Press(KeyCode::Escape); }, [&] { Press(KeyCode::Return); }},
        {"start, east", [&] { Pad(GamepadButton::Start); }, [&] { Pad(GamepadButton::East); }},
        {"start, south", [&] { Pad(GamepadButton::Start); }, [&] { Pad(GamepadButton::South); }},
        {"start, start", [&] { Pad(GamepadButton::Start); }, [&] { Pad(GamepadButton::Start); }},
        {"Escape, a click on resume", [&] { Press(KeyCode::Escape); }, [&] { Click(pause, "Resume"); }},
    };
    for (const Case& c : cases) {
        pauses.raises.clear();
        c.pause();
        ASSERT_TRUE(Kelvane::GameManager::IsGamePaused()) << c.how;
        EXPECT_TRUE(Shown(pause)) << c.how;
        c.resume();
        EXPECT_FALSE(Kelvane::GameManager::IsGamePaused()) << c.how;
        EXPECT_FALSE(Shown(pause)) << c.how;
        EXPECT_EQ(pauses.count(), 1u) << c.how;
        EXPECT_EQ(jumps.count(), 0u) << c.how;
        EXPECT_EQ(crouches.count(), 0u) << c.how;
        EXPECT_EQ(fires.count(), 0u) << c.how;
    }
}

// The pause panel's second button and both of the finish panel's, reached by each device; a replay
// or a trip home swaps the panel for the progress panel at once.
TEST_F(PlayHud, ThePauseAndFinishPanelsLeadToTheProgressPanelFromEveryDevice) {
    enum class Device { Keys, Dpad, Stick, Mouse };
    struct Case {
        const char* what;
        bool finish;  // the finish panel rather than the pause panel
        Device device;
        bool home;  // the home button (second) rather than replay
    };
    const Case cases[] = {
        {"pause, arrows and Enter", false, Device::Keys, false},
        {"pause, d-pad and south", false, Device::Dpad, false},
        {"pause, stick and south", false, Device::Stick, false},
        {"pause, mouse on replay", false, Device::Mouse, false},
        {"finish, Enter", true, Device::Keys, false},
        {"finish, d-pad and south", true, Device::Dpad, true},
        {"finish, mouse on replay", true, Device::Mouse, false},
        {"finish, mouse on home", true, Device::Mouse, true},
    };
    for (const Case& c : cases) {
        LoadProvingGround();
        test::EventRecorder<> replays{Events::GameReplay};
        test::EventRecorder<> homes{Events::GameLoadHomeScene};
        eng::Component* panel = nullptr;
        if (c.finish) {
            Kelvane::PlayerBehaviour::GetInstance()->DecreaseHP(Kelvane::PlayerBehaviour::MaxHP);
            tw.Step(30);
            panel = PanelNamed<Kelvane::UI::Finish>("Finish");
        } else {
            Press(KeyCode::Escape);
            panel = PanelNamed<Kelvane::UI::Pause>("Pause");
        }
        ASSERT_TRUE(panel && Shown(*panel)) << c.what;
        // On the pause panel replay is the second button, on the finish panel the first.
        const bool down = c.home || !c.finish;
        switch (c.device) {
            case Device::Keys:
                if (down)
                    Press(KeyCode::DownArrow);
                Press(KeyCode::Return, 0);
                break;
            case Device::Dpad:
                if (down)
                    Pad(GamepadButton::DPadDown);
                Pad(GamepadButton::South, 0);
                break;
            case Device::Stick:
                if (down)
                    StickDown();
                Pad(GamepadButton::South, 0);
                break;
            case Device::Mouse:
                Click(*panel, c.home ? "Home" : "Replay", 0);
                break;
        }
        EXPECT_EQ(replays.count(), c.home ? 0u : 1u) << c.what;
        EXPECT_EQ(homes.count(), c.home ? 1u : 0u) << c.what;
        auto* progress = PanelNamed<Kelvane::UI::Downloading>("Downloading");
        ASSERT_TRUE(progress) << c.what;
        EXPECT_TRUE(Shown(*progress)) << c.what;
    }
}

}  // namespace
