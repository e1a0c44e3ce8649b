/*
 * Reads and writes a few player settings as key-value entries in the preference store, keeping no
 * copy in memory, so a read reflects the latest stored value.
 */
#include "game/player/SaveLoad.h"

#include "engine/platform/Prefs.h"

namespace Kelvane {

namespace {

// Used only while the key is absent; changing a default does not affect players who already have a
// stored value.
constexpr float kTouchpadSensitivityDefault = 30;
constexpr float kTouchpadAimingSensitivityDefault = 14;

}  // namespace

std::string SaveLoad::WeaponTag() {
    return eng::Prefs::GetString(WeaponTagKey, "");
}
bool SaveLoad::SetWeaponTag(const std::string& tag) {
    return eng::Prefs::SetString(WeaponTagKey, tag);
}

float SaveLoad::TouchpadSensitivity() {
    return eng::Prefs::GetFloat(TouchpadSensitivityKey, kTouchpadSensitivityDefault);
}
bool SaveLoad::SetTouchpadSensitivity(float value) {
    return eng::Prefs::SetFloat(TouchpadSensitivityKey, value);
}

float SaveLoad::TouchpadAimingSensitivity() {
    return eng::Prefs::GetFloat(TouchpadAimingSensitivityKey, kTouchpadAimingSensitivityDefault);
}
bool SaveLoad::SetTouchpadAimingSensitivity(float value) {
    return eng::Prefs::SetFloat(TouchpadAimingSensitivityKey, value);
}

bool SaveLoad::IsAutoShoot() {
    // The flag is kept as an integer, 1 for on and 0 for off, and an absent key reads as off.
    return eng::Prefs::GetInt(IsAutoShootKey, 0) == 1;
}
bool SaveLoad::SetIsAutoShoot(bool value) {
    return eng::Prefs::SetInt(IsAutoShootKey, value ? 1 : 0);
}

}  // namespace Kelvane
