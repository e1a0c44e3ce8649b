#include <gtest/gtest.h>

#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/play/GameManager.h"
#include "game/ui/hud/Pause.h"
#include "game/ui/hud/PlayerCrosshair.h"
#include "game/ui/hud/Radar.h"
#include "game/ui/hud/WeaponChoose.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;

/// The proving ground's HUD at 60 frames a second, worked with scripted keys.
class PlayHud : public testing::Test {
protected:
    PlayHud() : previousRoot_(eng::Content::Root()), script_(tw.world().Service<eng::ScriptedInput>()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
    }
    ~PlayHud() override { eng::Content::SetRoot(previousRoot_); }

    /// Presses and releases `key` over the next two frames, then lets the panels settle.
    void Press(KeyCode key) {
        const auto frame = tw.world().clock().frameCount();
        script_.At(frame + 1, InputEvent::KeyDown(key));
        script_.At(frame + 2, InputEvent::KeyUp(key));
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
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ProvingGround"));
    Zorvik::Events::SceneLoaded.Call();  // as the application's manager does after every load
    tw.Step(30);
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

}  // namespace
