// The store of named integers: memory by default, a SQLite file when opened on one, damaged files
// set aside, unwritable places kept in memory, bad keys refused, and no value lost once written.
#include "engine/store/KeyValueStore.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/World.h"

#include "tests/support/LogCapture.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;

// Gives each test a folder of its own, named after the process and the test, so that test
// processes running side by side do not share a store file.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("slingdash-store-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that died before TearDown can leave a folder behind, and process ids are reused,
        // so the folder is emptied before it is made.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path file() const { return folder / "store.sqlite3"; }

    std::filesystem::path folder;
};

TEST_F(KeyValueStoreTest, StartsInMemoryAndKeepsWhatIsWritten) {
    engine::World world;
    KeyValueStore store(world);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("LevelIndex"), 0);
    EXPECT_EQ(store.GetInt("audioON", 1), 1);
    // The two reads above returned their fallbacks, and this shows that reading a missing key does
    // not create it.
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(store.SetInt("LevelIndex", 3));
    EXPECT_TRUE(store.SetInt("LevelIndex", -7));
    // The fallback 99 differs from both written values, so -7 can only be the stored one, and the
    // second write has replaced the first.
    EXPECT_EQ(store.GetInt("LevelIndex", 99), -7);
    EXPECT_TRUE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(store.DeleteKey("LevelIndex"));
    EXPECT_EQ(store.GetInt("LevelIndex", 99), 99);
}

TEST_F(KeyValueStoreTest, KeysThatAreNotShortTextAreRefusedWithAReason) {
    struct Case {
        std::string key;
        const char* reason;
    };
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is cut off here.
    // The explicit length 10 keeps the nul inside the key (3 + 1 + 6 bytes); without it the text
    // would end at "nul" and be a good key.
    const Case cases[] = {
        {"", "must not be empty"},
        {std::string(KeyValueStore::kMaxKeyBytes + 1, 'k'), "at most"},
        {"bad\xff", "valid UTF-8"},
        {"cut\xc3", "valid UTF-8"},
        {"two\nlines", "control characters"},
        {std::string("nul\0inside", 10), "control characters"},
    };
    engine::World world;
    KeyValueStore store(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Made anew for each case, so a message logged for an earlier key cannot satisfy the check
        // for this one.
        test::LogCapture log;
        EXPECT_FALSE(store.SetInt(c.key, 5));
        // Getting 11 back and not 5 shows that the refused write left nothing behind.
        EXPECT_EQ(store.GetInt(c.key, 11), 11);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        // CheckKey hands back the reason for a refusal, so an empty result means the key is
        // accepted.
        ASSERT_TRUE(KeyValueStore::CheckKey(c.key).has_value());
    }
    // Text that looks like SQL is only ever a key.
    const std::string sly = "x'); DROP TABLE store; --";
    EXPECT_TRUE(store.SetInt(sly, 4));
    // A second write and both reads after the odd key show that the table is still there.
    EXPECT_TRUE(store.SetInt("stillHere", 1));
    EXPECT_EQ(store.GetInt(sly), 4);
    EXPECT_EQ(store.GetInt("stillHere"), 1);
    // Here each c3 is followed by a9, which completes the character, unlike the cut key above.
    EXPECT_FALSE(KeyValueStore::CheckKey("niveau\xc3\xa9t\xc3\xa9").has_value());
}

TEST_F(KeyValueStoreTest, AFileKeepsValuesBetweenRuns) {
    {
        // The inner block ends the first store and its world before the file is opened again, so
        // the values below can only come from the file.
        engine::World world;
        KeyValueStore store(world);
        ASSERT_TRUE(store.Open(file().string()));
        EXPECT_TRUE(store.persistent());
        store.SetInt("LevelIndex", 4);
        store.SetInt("LevelIndexPlayed", 9);
    }
    engine::World world;
    KeyValueStore store(world);
    ASSERT_TRUE(store.Open(file().string()));
    EXPECT_EQ(store.GetInt("LevelIndex"), 4);
    EXPECT_EQ(store.GetInt("LevelIndexPlayed"), 9);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideAndReplaced) {
    const std::string garbage(4096, 'x');
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // Open looks at them. They lack the header a SQLite file starts with.
    std::ofstream(file(), std::ios::binary) << garbage;
    engine::World world;
    KeyValueStore store(world);
    test::LogCapture log;
    ASSERT_TRUE(store.Open(file().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
    std::filesystem::path aside = file();
    aside += ".damaged";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), garbage.size());
    EXPECT_EQ(store.GetInt("LevelIndex", 2), 2);
    EXPECT_TRUE(store.SetInt("LevelIndex", 1));

    // A second damage does not overwrite the first one set aside.
    store.Open(KeyValueStore::kInMemory);
    // This file is twice as long, 8192 bytes, so the size check at the end, still 4096, tells the
    // first file set aside from the second.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << garbage << garbage;
    ASSERT_TRUE(store.Open(file().string()));
    std::filesystem::path second = file();
    second += ".damaged-2";
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(std::filesystem::file_size(aside), garbage.size());
}

TEST_F(KeyValueStoreTest, AnUnwritablePlaceKeepsValuesInMemoryWithAWarning) {
    // A folder that is a file cannot be made, whoever runs the test.
    std::ofstream(folder / "plain-file") << "not a folder";
    // The first place needs a folder where a plain file stands; the second names a folder where
    // the store needs a file. Neither depends on permissions, which would not stop a superuser.
    const std::filesystem::path places[] = {folder / "plain-file" / "store.sqlite3", folder};
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        engine::World world;
        KeyValueStore store(world);
        test::LogCapture log;
        EXPECT_FALSE(store.Open(place.string()));
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept in memory"));
        // Writing still succeeds after a failed Open, so callers can go on using the store; the
        // values just do not outlast it.
        EXPECT_TRUE(store.SetInt("audioON", 0));
        EXPECT_EQ(store.GetInt("audioON", 1), 0);
    }
}

TEST_F(KeyValueStoreTest, AValueWrittenSurvivesTheProcessBeingKilledRightAfter) {
    // The rounds share one file, so the values differ: a value left from the round before would
    // fail the check.
    for (int value : {1, 17, 123456}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child builds its own world and store after the fork, because a SQLite connection
            // must not be carried across one. The parent opens the file only once the child has
            // ended.
            engine::World world;
            KeyValueStore store(world);
            // SIGKILL cannot be caught, so no destructor gets to flush anything after SetInt
            // returns. A failed write ends in SIGABRT instead, which the parent tells apart by the
            // signal.
            const bool ok = store.Open(file().string()) && store.SetInt("LevelIndex", value);
            ::kill(::getpid(), ok ? SIGKILL : SIGABRT);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The signal number read next means something only if a signal ended the child.
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not write";
        engine::World world;
        KeyValueStore store(world);
        ASSERT_TRUE(store.Open(file().string()));
        EXPECT_EQ(store.GetInt("LevelIndex"), value);
    }
}

} // namespace
