#include "engine/core/content/detail/FileOrderMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Map = eng::FileOrderMap<std::string, int>;

/// "k" followed by the number.
std::string Key(int number) {
    return std::string("k").append(std::to_string(number));
}

std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Past a few members the map finds them through its index; order and lookups must not change there.
TEST(FileOrderMap, KeepsInsertionOrderAndFindsEveryKeyAtAnySize) {
    Map map;
    std::vector<std::string> inserted;
    for (int i = 0; i < 1000; ++i) {
        // Keys not in sorted order, so that a sorted map would list them differently.
        inserted.push_back(Key((i * 7919) % 1000));
        map[inserted.back()] = i;
        ASSERT_EQ(map.size(), inserted.size());
        for (int j = 0; j <= i; j += 1 + i / 16) ASSERT_EQ(map.at(inserted[j]), j) << inserted[j];
    }
    EXPECT_EQ(Keys(map), inserted);
    EXPECT_EQ(map.find("absent"), map.end());
    EXPECT_EQ(map.count("absent"), 0u);
    EXPECT_THROW(map.at("absent"), std::out_of_range);
}

TEST(FileOrderMap, AKeyInsertedAgainKeepsItsFirstPlace) {
    for (int members : {3, 100}) {
        Map map;
        for (int i = 0; i < members; ++i) map[Key(i)] = i;
        const auto [it, added] = map.emplace(std::string("k1"), 42);
        EXPECT_FALSE(added);
        EXPECT_EQ(it, map.begin() + 1);
        EXPECT_EQ(it->second, 1) << "emplace leaves a present member as it is";
        map["k1"] = 7;  // what the parser does with a key written twice
        EXPECT_EQ(map.size(), static_cast<std::size_t>(members));
        EXPECT_EQ((map.begin() + 1)->first, "k1");
        EXPECT_EQ((map.begin() + 1)->second, 7);
    }
}

}  // namespace
