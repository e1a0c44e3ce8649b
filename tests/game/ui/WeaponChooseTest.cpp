#include "game/ui/hud/WeaponChoose.h"

#include "engine/core/world/Time.h"
#include "game/ui/hud/WeaponChooseButtonMobile.h"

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

    /// A panel P with `count` buttons B, on a HUD woken at once.
    template <class P = WeaponChooseDesktop, class B = WeaponChooseButton>
    P& MakePanel(std::size_t count) {
        eng::GameObject& hud = eng::GameObject::Create("HUD", true);
        hud.SetActive(false);
        auto& panel = Element("Weapons", hud.transform()).AddComponent<P>();
        panel.weaponIcons = Template("Resources/WeaponIcons").GetComponent<Kelvane::WeaponIcons>();
        for (std::size_t i = 0; i < count; ++i) {
            eng::GameObject& object = Element("Button", panel.transform());
            object.AddComponent<eng::Image>();
            auto& button = object.AddComponent<B>();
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
    static void Click(WeaponChooseButtonMobile& button) {
        eng::PointerEventData data;
        button.OnPointerClick(data);
    }
    static bool Shown(const WeaponChoose& panel) { return panel.gameObject().activeSelf(); }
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

TEST_F(WeaponChoosePanel, MobileTapSwapsHoldDropsAndEachPressFiresOnce) {
    ArmedPlayer();
    auto& panel = MakePanel<WeaponChooseMobile, WeaponChooseButtonMobile>(3);
    auto& first = static_cast<WeaponChooseButtonMobile&>(*panel.buttons[0]);
    test::EventRecorder<int> swaps{Events::SwapWeaponRequested};
    test::EventRecorder<int> drops{Events::DropWeaponRequested};
    const auto open = [&] {
        tw.Step();
        if (!Shown(panel))
            Events::WeaponChooseStartRequest.Call();
        tw.Step();
    };

    // The weapon button toggles the panel.
    Events::WeaponChooseStartRequest.Call();
    EXPECT_TRUE(Shown(panel));
    Events::WeaponChooseStartRequest.Call();
    tw.Step();
    EXPECT_FALSE(Shown(panel));

    // Sliding off before the second resets the hold and deselects.
    open();
    Enter(first);
    tw.Step(40);
    Exit(first);
    EXPECT_EQ(panel.selectedButtonId, -1);
    Enter(first);
    tw.Step(40);
    EXPECT_EQ(drops.count(), 0u);

    // A tap swaps to the slot and closes.
    Click(first);
    ASSERT_EQ(swaps.count(), 1u);
    EXPECT_EQ(std::get<0>(swaps.raises[0]), 0);
    Exit(first);
    tw.Step();
    EXPECT_FALSE(Shown(panel));

    // Held for a second of game time: one drop, and lifting afterwards swaps nothing.
    open();
    Enter(first);
    tw.Step(49);
    EXPECT_EQ(drops.count(), 0u);
    tw.Step(2);
    ASSERT_EQ(drops.count(), 1u);
    EXPECT_EQ(std::get<0>(drops.raises[0]), 0);
    Click(first);
    Exit(first);
    EXPECT_EQ(swaps.count(), 1u);
    tw.Step();
    EXPECT_FALSE(Shown(panel));

    // At time scale 0 a hold never becomes a drop.
    open();
    eng::Time::SetTimeScale(0);
    Enter(first);
    tw.Step(100);
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(drops.count(), 1u);
}

}  // namespace
