#include "game/player/SaveLoad.h"

#include "engine/platform/Prefs.h"

namespace Kelvane {

namespace {

constexpr float kTouchpadSensitivityDefault = 30;
constexpr float kTouchpadAimingSensitivityDefault = 14;

}  // namespace

std::string SaveLoad::WeaponTag() {
    return eng::Prefs::GetString(WeaponTagKey, "");
}
void SaveLoad::SetWeaponTag(const std::string& tag) {
    eng::Prefs::SetString(WeaponTagKey, tag);
}

float SaveLoad::TouchpadSensitivity() {
    return eng::Prefs::GetFloat(TouchpadSensitivityKey, kTouchpadSensitivityDefault);
}
void SaveLoad::SetTouchpadSensitivity(float value) {
    eng::Prefs::SetFloat(TouchpadSensitivityKey, value);
}

float SaveLoad::TouchpadAimingSensitivity() {
    return eng::Prefs::GetFloat(TouchpadAimingSensitivityKey, kTouchpadAimingSensitivityDefault);
}
void SaveLoad::SetTouchpadAimingSensitivity(float value) {
    eng::Prefs::SetFloat(TouchpadAimingSensitivityKey, value);
}

bool SaveLoad::IsAutoShoot() {
    return eng::Prefs::GetInt(IsAutoShootKey, 0) == 1;
}
void SaveLoad::SetIsAutoShoot(bool value) {
    eng::Prefs::SetInt(IsAutoShootKey, value ? 1 : 0);
}

}  // namespace Kelvane
