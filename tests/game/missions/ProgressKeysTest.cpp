/*
 * Checks the stored progress counters: absent keys read zero, additions stop at the largest int,
 * and a failed save leaves the old value in place. Each test works on temporary preferences, so
 * none sees another's values or the real ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/platform/Prefs.h"
#include "game/missions/ProgressKeys.h"
#include "support/FileSizeLimit.h"
#include "support/TempPrefs.h"

namespace {

TEST(ProgressKeys, EveryKeyReadsZeroWhenAbsentAndIsDistinct) {
    test::TempPrefs prefs;
    std::set<std::string> seen;
    for (std::string_view key : ProgressKeys::All) {
        // Zero for an absent key is what lets Add count up from nothing without a separate first
        // write.
        EXPECT_EQ(ProgressKeys::Get(key), 0) << key;
        EXPECT_TRUE(seen.insert(std::string(key)).second) << "duplicate key " << key;
    }
    // Pins the literal spellings, mixed case included, since stored values are found by these
    // exact strings.
    EXPECT_TRUE(seen.count("cash") && seen.count("Currentlevel") && seen.count("CurrentEny") &&
                seen.count("bestA"));
}

TEST(ProgressKeys, AddCountsFromZeroAndSaturates) {
    test::TempPrefs prefs;
    EXPECT_TRUE(ProgressKeys::Add(ProgressKeys::Cash, 60));
    EXPECT_TRUE(ProgressKeys::Add(ProgressKeys::Cash, 40));
    // Reads past ProgressKeys by the literal name, proving where the sum 60 + 40 was stored.
    EXPECT_EQ(eng::Prefs::GetInt("cash"), 100);
    EXPECT_TRUE(ProgressKeys::Set(ProgressKeys::Cash, INT_MAX - 10));
    // The plain sum would exceed INT_MAX by 50; the result stays at the limit instead of
    // overflowing.
    EXPECT_TRUE(ProgressKeys::Add(ProgressKeys::Cash, 60));
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), INT_MAX);
}

// A kill on a full disk pays into a balance that cannot be saved: the caller learns it, nothing throws,
// and the balance is what was last stored.
TEST(ProgressKeys, AddOnAFullDiskReturnsFalseAndKeepsTheBalance) {
    test::TempPrefs prefs;
    ASSERT_TRUE(ProgressKeys::Set(ProgressKeys::Cash, 100));
    eng::LogCapture log;
    {
        // The limit lasts until the end of this block, so the Add after it can save again.
        const test::FileSizeLimit full(512);
        ASSERT_TRUE(full.Applied());
        EXPECT_FALSE(ProgressKeys::Add(ProgressKeys::Cash, 60));
        EXPECT_FALSE(ProgressKeys::Set(ProgressKeys::Cash, 5));
    }
    // One error for each of the two refused writes.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
    // Neither 160 nor 5 may be visible here: a failed write must not linger in memory as if it had
    // been stored.
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 100);
    EXPECT_TRUE(ProgressKeys::Add(ProgressKeys::Cash, 60));
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), 160);
}

}  // namespace
