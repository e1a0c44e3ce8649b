#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect/AssetRef.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/framework/scriptable/AutoLoadableScriptable.h"

namespace Kelvane {

/// Pictures of the weapons by the tag their objects carry (for the weapon-choice panel).
class WeaponIcons : public Zorvik::Scriptable::AutoLoadableScriptable {
public:
    struct WeaponIconInfo {
        eng::AssetRef<eng::Sprite> weaponIcon;
        std::string objectTag;

        static void Reflect(eng::reflect::RecordBuilder<WeaponIconInfo>& r) {
            r.Field<&WeaponIconInfo::weaponIcon>("weaponIcon").Field<&WeaponIconInfo::objectTag>("objectTag");
        }
    };

    std::vector<WeaponIconInfo> weaponIconInfos;

    /// The icon of the first entry whose tag is exactly `tag`; null when none is.
    const eng::AssetRef<eng::Sprite>* GetIconByObjectTag(std::string_view tag) const;

    static void Reflect(eng::TypeBuilder<WeaponIcons>& type) {
        type.Field<&WeaponIcons::weaponIconInfos>("weaponIconInfos");
    }
};

}  // namespace Kelvane
