#pragma once

#include <memory>
#include <string>

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/AssetRef.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/core/Base.h"

namespace Kelvane::UI {

/// One button of the weapon choose panel: the icon and total rounds of the slot it stands for, a
/// highlighted background while the pointer is on it, and the slot reported to the panel on entering
/// (`onSelected`) and leaving (`onDeselected`).
class WeaponChooseButton : public Zorvik::Core::Base,
                           public eng::PointerEnterHandler,
                           public eng::PointerExitHandler {
public:
    /// The slot it stands for, -1 for an empty one (set by the panel).
    int buttonID = -1;
    eng::AssetRef<eng::Sprite> spriteButton;
    eng::AssetRef<eng::Sprite> spriteButtonSelected;
    eng::Ref<eng::Image> imageWeapon;
    eng::Ref<eng::Text> textInfo;
    eng::ActionList<int> onSelected;
    eng::ActionList<int> onDeselected;

    void SetInfo(const std::string& text);
    /// Shows the icon at full alpha, or nothing (alpha 0, colour kept) without one.
    void SetWeaponIcon(std::shared_ptr<const eng::Sprite> icon);

    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<WeaponChooseButton>& type);

protected:
    void Awake() override;

    void ShowBackground(const eng::AssetRef<eng::Sprite>& sprite);

    eng::Ref<eng::Image> buttonImage;
};

}  // namespace Kelvane::UI
