#include "game/ui/hud/WeaponChoose.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Events.h"
#include "game/framework/ui/CanvasManager.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/WeaponIcons.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using namespace Kelvane::UI;
using Zorvik::Events;

class WeaponChoosePanel : public test::PlayerScene {
protected:
    static eng::GameObject& Element(const char* name, eng::Transform& parent) {
        eng::GameObject& object = eng::GameObject::Create(name, true);
        object.transform().SetParent(&parent, false);
        return object;
    }

    /// The desktop panel with `count` buttons, on a HUD woken at once.
    WeaponChooseDesktop& MakePanel(std::size_t count) {
        eng::GameObject& hud = eng::GameObject::Create("HUD", true);
        hud.SetActive(false);
        auto& panel = Element("Weapons", hud.transform()).AddComponent<WeaponChooseDesktop>();
        panel.weaponIcons = Template("Resources/WeaponIcons").GetComponent<Kelvane::WeaponIcons>();
        for (std::size_t i = 0; i < count; ++i) {
            eng::GameObject& object = Element("Button", panel.transform());
            object.AddComponent<eng::Image>();
            auto& button = object.AddComponent<WeaponChooseButton>();
            button.imageWeapon = &Element("Icon", object.transform()).AddComponent<eng::Image>();
            button.textInfo = &Element("Info", object.transform()).AddComponent<eng::Text>();
            panel.buttons.emplace_back(&button);
        }
        hud.AddComponent<Zorvik::UI::CanvasManager>();
        hud.SetActive(true);
        return panel;
    }
    static void Enter(WeaponChooseButton& button) {
        eng::PointerEventData data;
        button.OnPointerEnter(data);
    }
    static void Exit(WeaponChooseButton& button) {
        eng::PointerEventData data;
        button.OnPointerExit(data);
    }
};

TEST_F(WeaponChoosePanel, ButtonsShowTheSlotsAndReleasingRequestsTheSlotUnderThePointer) {
    Kelvane::PlayerBehaviour& player = ArmedPlayer();
    const std::size_t slots = player.weaponSettings.AllWeapons.size();
    WeaponChooseDesktop& panel = MakePanel(slots + 2);
    Kelvane::PlayerWeapon& rifle = *player.CurrentWeaponBehaviour();
    ASSERT_EQ(player.weaponSettings.AllWeapons[0].Get(), &rifle);
    rifle.BulletsInMag = 12;
    rifle.BulletsAmount = 48;
    test::EventRecorder<int> swaps{Events::SwapWeaponRequested};

    Events::WeaponChooseStartRequest.Call();
    WeaponChooseButton& first = *panel.buttons[0];
    EXPECT_EQ(first.textInfo->text(), "60");
    EXPECT_EQ(first.buttonID, 0);
    EXPECT_TRUE(first.imageWeapon->sprite());
    EXPECT_EQ(first.imageWeapon->color().a, 1);
    for (std::size_t i = 1; i < slots + 2; ++i) {
        WeaponChooseButton& empty = *panel.buttons[i];
        EXPECT_EQ(empty.textInfo->text(), "") << i;
        EXPECT_EQ(empty.buttonID, -1) << i;
        EXPECT_EQ(empty.imageWeapon->color().a, 0) << i;
    }

    Enter(first);
    EXPECT_EQ(panel.selectedButtonId, 0);
    Events::WeaponChooseFinishRequest.Call();
    ASSERT_EQ(swaps.count(), 1u);
    EXPECT_EQ(std::get<0>(swaps.raises[0]), 0);

    // Reopened, nothing is selected until the pointer comes over a button; one it left deselects.
    tw.Step(2);
    Events::WeaponChooseStartRequest.Call();
    EXPECT_EQ(panel.selectedButtonId, -1);
    Enter(*panel.buttons[slots + 1]);
    EXPECT_EQ(panel.selectedButtonId, -1);
    Enter(first);
    Exit(first);
    Events::WeaponChooseFinishRequest.Call();
    ASSERT_EQ(swaps.count(), 2u);
    EXPECT_EQ(std::get<0>(swaps.raises[1]), -1);
}

}  // namespace
