#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/missions/ProgressKeys.h"
#include "support/TempPrefs.h"

namespace {

TEST(ProgressKeys, EveryKeyReadsZeroWhenAbsentAndIsDistinct) {
    test::TempPrefs prefs;
    std::set<std::string> seen;
    for (std::string_view key : ProgressKeys::All) {
        EXPECT_EQ(ProgressKeys::Get(key), 0) << key;
        EXPECT_TRUE(seen.insert(std::string(key)).second) << "duplicate key " << key;
    }
    EXPECT_TRUE(seen.count("cash") && seen.count("Currentlevel") && seen.count("CurrentEny") &&
                seen.count("bestA"));
}

TEST(ProgressKeys, AddCountsFromZeroAndSaturates) {
    test::TempPrefs prefs;
    ProgressKeys::Add(ProgressKeys::Cash, 60);
    ProgressKeys::Add(ProgressKeys::Cash, 40);
    EXPECT_EQ(eng::Prefs::GetInt("cash"), 100);
    ProgressKeys::Set(ProgressKeys::Cash, INT_MAX - 10);
    ProgressKeys::Add(ProgressKeys::Cash, 60);
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), INT_MAX);
}

}  // namespace
