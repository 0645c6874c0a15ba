// The stored level index and levels-played count: first read, wrapping around the set, skipping
// first-pass-only levels once every level was played, and the every-level-played flag.
#include <string>

#include <gtest/gtest.h>

#include "tests/game/levels/LevelModuleFixture.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

using LevelSaveManagerTest = LevelModuleFixture;

TEST_F(LevelSaveManagerTest, FirstReadFollowsTheStore) {
    struct Case {
        const char* name;
        int storedIndex; // -1: absent
        int storedPlayed;
        int current;
        int played;
    };
    // With no stored count the index serves as the count, but at least 1: index 3 gives 3, while
    // index 0 gives 1.
    const Case cases[] = {
        {"new player", -1, -1, 0, 1},
        {"index without a count counts from the index", 3, -1, 3, 3},
        {"a stored count wins", 3, 7, 3, 7},
        {"index 0 and no count", 0, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // A negative entry leaves the key out altogether. Storing -1 would be a different case, a
        // value out of range, which the next test covers.
        if (c.storedIndex >= 0) {
            store().SetInt("LevelIndex", c.storedIndex);
        }
        if (c.storedPlayed >= 0) {
            // The count's key is the save key with Played appended.
            store().SetInt("LevelIndexPlayed", c.storedPlayed);
        }
        Load({});
        // No step is needed before these checks because the read happens on awake, inside Load.
        EXPECT_TRUE(save->initialized);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(Played(), c.played);
    }
}

// A store another program wrote may hold anything: each value is read within its range, with a
// warning, so that the next level and the next count never overflow.
TEST_F(LevelSaveManagerTest, StoredValuesOutsideTheirRangesAreReadAsSoundOnes) {
    struct Case {
        const char* name;
        int storedIndex;
        int storedPlayed;
        int current;
        int played;
        const char* warning;
    };
    // An index out of range is read as 0. A count out of range is treated like an absent one and
    // starts from the index, so index 2 gives count 2.
    const Case cases[] = {
        {"index at the integers' end", 2147483647, 3, 0, 3, "\"LevelIndex\" holds 2147483647, outside 0 to"},
        {"negative index", -1, 3, 0, 3, "\"LevelIndex\" holds -1, outside 0 to"},
        {"count at the integers' end", 2, 2147483647, 2, 2,
         "\"LevelIndexPlayed\" holds 2147483647, outside 0 to"},
        {"negative count", 2, -5, 2, 2, "\"LevelIndexPlayed\" holds -5, outside 0 to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        store().SetInt("LevelIndex", c.storedIndex);
        store().SetInt("LevelIndexPlayed", c.storedPlayed);
        // The capture has to start before Load, since the warnings are written during the read on
        // awake.
        test::LogCapture log;
        Load({});
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(Played(), c.played);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        // Adding one to a stored 2147483647 would overflow an int, so this advance shows that the
        // replaced values are the ones in use. The new index is 1 or 3, inside the five levels, so
        // wrapping plays no part.
        debugger->NextLevelRaise();
        EXPECT_EQ(Played(), c.played + 1);
        EXPECT_EQ(store().GetInt("LevelIndexPlayed"), c.played + 1);
        EXPECT_EQ(store().GetInt("LevelIndex"), c.current + 1);
    }
}

TEST_F(LevelSaveManagerTest, AnAdvanceWrapsSkipsStoresAndAnnounces) {
    struct Case {
        const char* name;
        const char* skips;
        int flag; // stored "IsEveryLevelPlayed"
        int raisedTo;
        int settled;
        // The flag decides whether the skip list applies: 0 while the first pass lasts, 1 once it
        // has ended.
        int flagAfter;
    };
    // The raised index is first wrapped into the five levels, then moved past listed ones if the
    // flag is set. A raise to 7 becomes 2; 2 and 3 are listed, so it settles on 4. In the last row
    // 3 and 4 are listed, the search wraps to 0, which is listed as well, and ends at 1.
    const Case cases[] = {
        {"first pass skips nothing", "[0, 1]", 0, 3, 3, 0},
        {"the raise past the last level ends the first pass", "[0, 1]", 0, 5, 2, 1},
        {"later passes skip", "[0, 1]", 1, 6, 2, 1},
        {"a level not listed stays", "[0, 1]", 1, 8, 3, 1},
        {"the list is a set", "[3, 2]", 1, 2, 4, 1},
        {"duplicates change nothing", "[2, 2, 3]", 1, 7, 4, 1},
        {"no skip list entries: no flag", "[]", 0, 5, 0, 0},
        {"a run reaching the last level wraps to the first free one", "[0, 3, 4]", 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        store().SetInt("IsEveryLevelPlayed", c.flag);
        Module m;
        m.skips = c.skips;
        Load(m);
        test().Step(); // the debugger hands the set and the skip list over
        // Writing the variable directly allows raises that a single advance could not produce,
        // such as 8.
        Variable("CurrentLevel").SetValue(c.raisedTo);
        save->UpdatePlayerPref();
        EXPECT_EQ(Current(), c.settled);
        EXPECT_EQ(store().GetInt("LevelIndex", -1), c.settled);
        EXPECT_EQ(store().GetInt("IsEveryLevelPlayed", -1), c.flagAfter);
        // One update must announce once, and with the settled index, not the raised one.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0], c.settled);
    }
}

TEST_F(LevelSaveManagerTest, OneLevelAlwaysWrapsToItAndNeverSetsTheFlag) {
    Module m;
    m.levels = 1;
    Load(m);
    test().Step();
    // Each of these wraps to 0 in a set of one level.
    for (int raised : {1, 2, 5}) {
        Variable("CurrentLevel").SetValue(raised);
        save->UpdatePlayerPref();
        EXPECT_EQ(Current(), 0);
    }
    // Asking for the key itself tells a flag that was never written from one written as 0.
    EXPECT_FALSE(store().HasKey("IsEveryLevelPlayed"));
}

TEST_F(LevelSaveManagerTest, AnUpdateBeforeAnyReadStartsFromTheStoredIndex) {
    store().SetInt("LevelIndex", 2);
    Module m;
    Load(m);
    // Load has already read the store on awake, so the mark is cleared to bring back the state
    // before any read.
    save->initialized = false;
    Variable("CurrentLevel").SetValue(4); // what memory says is replaced by the store
    test().Step();
    save->UpdatePlayerPref();
    // The update reads the stored 2 and drops the 4 held in memory, so an update that comes too
    // early can't overwrite the player's progress.
    EXPECT_EQ(Current(), 2);
}

TEST_F(LevelSaveManagerTest, CountingPlayedLevelsStoresUnderTheKeyWithPlayed) {
    Module m;
    m.saveKey = "Arcade";
    Load(m);
    save->UpdatePlayerTotalLevel();
    save->UpdatePlayerTotalLevel();
    // An empty store starts the count at 1, and two updates make it 3.
    EXPECT_EQ(Played(), 3);
    EXPECT_EQ(store().GetInt("ArcadePlayed"), 3);
    EXPECT_FALSE(store().HasKey("LevelIndexPlayed"));
}

TEST_F(LevelSaveManagerTest, ASaveKeyThatIsNotTextIsRefusedAtLoad) {
    Module m;
    // The C++ literal holds a backslash and an n, which the JSON parser turns into a line break.
    // The document itself is therefore valid, and the refusal comes from the check of the key.
    m.saveKey = "Level\\nIndex";
    EXPECT_NE(Refusal(m).find("cannot be a store key"), std::string::npos);
}

} // namespace
} // namespace game::testing
