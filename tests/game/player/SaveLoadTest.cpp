#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/platform/Prefs.h"
#include "game/player/SaveLoad.h"
#include "support/FileSizeLimit.h"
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
    EXPECT_TRUE(SaveLoad::SetWeaponTag("AK"));
    EXPECT_TRUE(SaveLoad::SetTouchpadSensitivity(12.5f));
    EXPECT_TRUE(SaveLoad::SetTouchpadAimingSensitivity(3));
    EXPECT_TRUE(SaveLoad::SetIsAutoShoot(true));
    EXPECT_EQ(eng::Prefs::GetString("Weapon"), "AK");
    EXPECT_EQ(eng::Prefs::GetFloat("TouchS"), 12.5f);
    EXPECT_EQ(eng::Prefs::GetFloat("TouchAS"), 3.0f);
    EXPECT_EQ(eng::Prefs::GetInt("AutoShot"), 1);
    EXPECT_TRUE(SaveLoad::IsAutoShoot());
    EXPECT_TRUE(SaveLoad::SetIsAutoShoot(false));
    EXPECT_EQ(eng::Prefs::GetInt("AutoShot", -1), 0);
}

TEST(SaveLoad, WritesRefusedByAFullDiskReturnFalseAndKeepTheSettings) {
    test::TempPrefs prefs;
    ASSERT_TRUE(SaveLoad::SetWeaponTag("AK"));
    ASSERT_TRUE(SaveLoad::SetTouchpadSensitivity(12.5f));
    ASSERT_TRUE(SaveLoad::SetTouchpadAimingSensitivity(3));
    ASSERT_TRUE(SaveLoad::SetIsAutoShoot(true));
    eng::LogCapture log;
    {
        const test::FileSizeLimit full(512);
        ASSERT_TRUE(full.Applied());
        EXPECT_FALSE(SaveLoad::SetWeaponTag("M60E4"));
        EXPECT_FALSE(SaveLoad::SetTouchpadSensitivity(40));
        EXPECT_FALSE(SaveLoad::SetTouchpadAimingSensitivity(20));
        EXPECT_FALSE(SaveLoad::SetIsAutoShoot(false));
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4u);
    EXPECT_EQ(SaveLoad::WeaponTag(), "AK");
    EXPECT_EQ(SaveLoad::TouchpadSensitivity(), 12.5f);
    EXPECT_EQ(SaveLoad::TouchpadAimingSensitivity(), 3.0f);
    EXPECT_TRUE(SaveLoad::IsAutoShoot());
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
