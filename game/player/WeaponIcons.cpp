#include "game/player/WeaponIcons.h"

namespace Kelvane {

const eng::AssetRef<eng::Sprite>* WeaponIcons::GetIconByObjectTag(std::string_view tag) const {
    for (const WeaponIconInfo& info : weaponIconInfos) {
        if (info.objectTag == tag)
            return &info.weaponIcon;
    }
    return nullptr;
}

}  // namespace Kelvane
