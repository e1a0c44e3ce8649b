#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/player/SaveLoad.h"
#include "support/TempPrefs.h"

namespace {

using Kelvane::SaveLoad;

TEST(SaveLoad, EmptyStoreReadsTheDefaultsWithoutWritingThem) {
    test::TempPrefs prefs;
    EXPECT_EQ(SaveLoad::WeaponTag(), "");
    EXPECT_EQ(SaveLoad::TouchpadSensitivity(), 30.0f);
    EXPECT_EQ(SaveLoad::TouchpadAimingSensitivity(), 14.0f);
    EXPECT_FALSE(SaveLoad::IsAutoShoot());
    for (const char* key : {"Weapon", "TouchS", "TouchAS", "AutoShot"})
        EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
}

TEST(SaveLoad, WritesGoToTheStoreUnderTheirKeys) {
    test::TempPrefs prefs;
    SaveLoad::SetWeaponTag("AK");
    SaveLoad::SetTouchpadSensitivity(12.5f);
    SaveLoad::SetTouchpadAimingSensitivity(3);
    SaveLoad::SetIsAutoShoot(true);
    EXPECT_EQ(eng::Prefs::GetString("Weapon"), "AK");
    EXPECT_EQ(eng::Prefs::GetFloat("TouchS"), 12.5f);
    EXPECT_EQ(eng::Prefs::GetFloat("TouchAS"), 3.0f);
    EXPECT_EQ(eng::Prefs::GetInt("AutoShot"), 1);
    EXPECT_TRUE(SaveLoad::IsAutoShoot());
    SaveLoad::SetIsAutoShoot(false);
    EXPECT_EQ(eng::Prefs::GetInt("AutoShot", -1), 0);
}

TEST(SaveLoad, AutoShootIsOnOnlyForExactlyOne) {
    test::TempPrefs prefs;
    for (int stored : {0, 2, -1, 100}) {
        eng::Prefs::SetInt("AutoShot", stored);
        EXPECT_FALSE(SaveLoad::IsAutoShoot()) << stored;
    }
    eng::Prefs::SetFloat("AutoShot", 1.0f);  // a float is not the integer 1
    EXPECT_FALSE(SaveLoad::IsAutoShoot());
}

}  // namespace
