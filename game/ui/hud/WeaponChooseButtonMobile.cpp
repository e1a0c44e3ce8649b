#include "game/ui/hud/WeaponChooseButtonMobile.h"

#include "engine/core/world/Time.h"

namespace Kelvane::UI {

void WeaponChooseButtonMobile::OnEnable() {
    WeaponChooseButton::OnEnable();
    pressedTime = 0;
    isPressed = false;
    isUsed = false;
    ShowBackground(spriteButton);
}

void WeaponChooseButtonMobile::OnPointerEnter(eng::PointerEventData& eventData) {
    WeaponChooseButton::OnPointerEnter(eventData);
    isPressed = true;
}

void WeaponChooseButtonMobile::OnPointerExit(eng::PointerEventData& eventData) {
    WeaponChooseButton::OnPointerExit(eventData);
    isPressed = false;
    pressedTime = 0;
}

void WeaponChooseButtonMobile::Update() {
    if (!isPressed || isUsed)
        return;
    pressedTime += eng::Time::deltaTime();
    if (pressedTime >= timeToDrop) {
        isUsed = true;
        requestWeaponDrop.Invoke();
    }
}

void WeaponChooseButtonMobile::OnPointerClick(eng::PointerEventData&) {
    if (isUsed)
        return;
    isUsed = true;
    requestWeaponSwap.Invoke();
}

}  // namespace Kelvane::UI
