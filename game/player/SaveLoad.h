#pragma once

#include <string>

namespace Kelvane {

/// The player settings kept in the preference store. Every read goes to the store (the default is
/// returned, never written, when a key is absent); every write goes straight into it and returns whether
/// it was stored (a refused write keeps the old value, and the store has logged why).
class SaveLoad {
public:
    SaveLoad() = delete;

    static constexpr const char* WeaponTagKey = "Weapon";
    static constexpr const char* TouchpadSensitivityKey = "TouchS";
    static constexpr const char* TouchpadAimingSensitivityKey = "TouchAS";
    static constexpr const char* IsAutoShootKey = "AutoShot";

    /// Tag of the weapon last shown on the menu's weapon screen; "" when none.
    static std::string WeaponTag();
    static bool SetWeaponTag(const std::string& tag);
    static float TouchpadSensitivity();
    static bool SetTouchpadSensitivity(float value);
    static float TouchpadAimingSensitivity();
    static bool SetTouchpadAimingSensitivity(float value);
    /// True exactly when the stored integer is 1.
    static bool IsAutoShoot();
    static bool SetIsAutoShoot(bool value);
};

}  // namespace Kelvane
