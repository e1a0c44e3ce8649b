#pragma once

#include "engine/ui/ActionList.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/hud/WeaponChooseButton.h"

namespace Kelvane::UI {

/// A weapon choose button worked by touch: a tap requests the swap, a hold of `timeToDrop` seconds of
/// game time requests the drop; each press fires at most one of them.
class WeaponChooseButtonMobile : public WeaponChooseButton, public eng::PointerClickHandler {
public:
    static constexpr float timeToDrop = 1.0f;

    eng::ActionList<> requestWeaponSwap;
    eng::ActionList<> requestWeaponDrop;

    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;
    void OnPointerClick(eng::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float pressedTime = 0;
    bool isPressed = false;
    bool isUsed = false;
};

}  // namespace Kelvane::UI
