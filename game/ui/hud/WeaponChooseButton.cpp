#include "game/ui/hud/WeaponChooseButton.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane::UI {

void WeaponChooseButton::Reflect(eng::TypeBuilder<WeaponChooseButton>& type) {
    type.Field<&WeaponChooseButton::spriteButton>("spriteButton")
        .Field<&WeaponChooseButton::spriteButtonSelected>("spriteButtonSelected")
        .Field<&WeaponChooseButton::imageWeapon>("imageWeapon")
        .Field<&WeaponChooseButton::textInfo>("textInfo");
}

void WeaponChooseButton::Awake() {
    buttonImage = GetComponent<eng::Image>();
}

void WeaponChooseButton::SetInfo(const std::string& text) {
    if (textInfo)
        textInfo->SetText(text);
}

void WeaponChooseButton::SetWeaponIcon(std::shared_ptr<const eng::Sprite> icon) {
    if (!imageWeapon)
        return;
    eng::Color color = imageWeapon->color();
    color.a = icon ? 1.0f : 0.0f;
    imageWeapon->SetSprite(std::move(icon));
    imageWeapon->SetColor(color);
}

void WeaponChooseButton::OnPointerEnter(eng::PointerEventData&) {
    ShowBackground(spriteButtonSelected);
    onSelected.Invoke(buttonID);
}

void WeaponChooseButton::OnPointerExit(eng::PointerEventData&) {
    ShowBackground(spriteButton);
    onDeselected.Invoke(buttonID);
}

void WeaponChooseButton::ShowBackground(const eng::AssetRef<eng::Sprite>& sprite) {
    if (buttonImage && sprite)
        buttonImage->SetSprite(sprite.asset);
}

}  // namespace Kelvane::UI
