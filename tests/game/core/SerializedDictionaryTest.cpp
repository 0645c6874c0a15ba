/*
 * Checks that a dictionary converts to and from two parallel lists, keyData and valueData, and
 * keeps the order of its entries. AfterLoad rebuilds the entries from the lists and BeforeStore
 * writes the lists from the entries, so the tests fill one side, make the call and compare the
 * other.
 */
#include "game/core/SerializedDictionary.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Dictionary = SerializedDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

TEST(SerializedDictionaryTest, LoadingTakesPairsUpToTheShorterListAndLaterDuplicatesWin) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::vector<int> values;
        Entries expected;
    };
    const Case cases[] = {
        {"equal lengths", {"a", "b"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"surplus keys", {"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"surplus values", {"a"}, {1, 2, 3}, {{"a", 1}}},
        {"duplicate key keeps its first place", {"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        Dictionary d;
        // No expected list contains this entry, so AfterLoad has to replace the old contents and
        // not merge into them, even when both lists are empty.
        d.Set("stale", 9);
        d.keyData = c.keys;
        d.valueData = c.values;
        d.AfterLoad();
        EXPECT_EQ(d.Entries(), c.expected) << c.name;
    }
}

TEST(SerializedDictionaryTest, StoringListsTheEntriesInTheirOrder) {
    Dictionary d;
    // Lists left over from earlier must be replaced by BeforeStore, not appended to.
    d.keyData = {"old"};
    d.valueData = {0};
    d.Set("z", 1);
    d.Set("a", 2);
    d.Set("m", 3);
    d.Set("z", 4); // overwritten in place
    // Taking "a" out of z, a, m leaves z, m in the same order. The second removal finds nothing
    // and returns false.
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    d.BeforeStore();
    EXPECT_EQ(d.keyData, (std::vector<std::string>{"z", "m"}));
    EXPECT_EQ(d.valueData, (std::vector<int>{4, 3}));

    Dictionary loaded;
    loaded.keyData = d.keyData;
    loaded.valueData = d.valueData;
    loaded.AfterLoad();
    EXPECT_EQ(loaded.Entries(), d.Entries());
    ASSERT_NE(loaded.Find("m"), nullptr);
    EXPECT_EQ(*loaded.Find("m"), 3);
    EXPECT_FALSE(loaded.ContainsKey("a"));
}

} // namespace
} // namespace game::testing
