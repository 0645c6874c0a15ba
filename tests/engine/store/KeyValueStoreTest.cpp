// The store of named integers: memory by default, a SQLite file when opened on one, damaged files
// set aside, unwritable places kept in memory, bad keys refused, and no value lost once written.
#include "engine/store/KeyValueStore.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/World.h"

#include "tests/support/LogCapture.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;

// Gives each test a fresh folder for its store file, plus a second, plain SQLite connection to the
// same file for playing another program. Nothing is created at file() until a test opens a store
// there or writes to it.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("slingdash-store-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that died may have left a folder under the same name, and old values in it would
        // spoil the test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The kept connection is closed first, so that the file is not deleted while SQLite still
        // has it open.
        TearDownHeld();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path file() const { return folder / "store.sqlite3"; }

    // Runs SQL on the store's file through a connection of its own (another program, say), which
    // stays open until the test ends when `keep` is set.
    void Sql(const std::string& sql, bool keep = false) {
        sqlite3* db = nullptr;
        // sqlite3_open creates a missing file, so the store has to have made its table before the
        // SQL can name it. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // error stays null when the SQL ran well, and sqlite3_free accepts null.
        sqlite3_free(error);
        if (keep) {
            // There is room for one kept connection. Call TearDownHeld() before keeping another,
            // or the first one is never closed.
            held = db;
        } else {
            sqlite3_close(db);
        }
    }
    void TearDownHeld() {
        if (held != nullptr) {
            sqlite3_close(held);
            held = nullptr;
        }
    }

    sqlite3* held = nullptr;

    std::filesystem::path folder;
};

TEST_F(KeyValueStoreTest, StartsInMemoryAndKeepsWhatIsWritten) {
    engine::World world;
    KeyValueStore store(world);
    EXPECT_FALSE(store.persistent());
    // An absent key reads as 0 unless the caller gives a default, and reading it does not create
    // it.
    EXPECT_EQ(store.GetInt("LevelIndex"), 0);
    EXPECT_EQ(store.GetInt("audioON", 1), 1);
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(store.SetInt("LevelIndex", 3));
    EXPECT_TRUE(store.SetInt("LevelIndex", -7));
    // The default of 99 differs from both values written, so -7 can only be the second write
    // replacing the first.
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
    // The long key is one byte over the limit. The byte ff never occurs in UTF-8, and c3 opens a
    // two-byte character that is cut short here. The last key is given its length, 10, because a
    // plain literal would end at the nul and pass as "nul".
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
        test::LogCapture log;
        EXPECT_FALSE(store.SetInt(c.key, 5));
        // The default comes back and not 5, so the refused write left nothing behind.
        EXPECT_EQ(store.GetInt(c.key, 11), 11);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        // CheckKey returns the reason for a refusal, and nothing for a good key.
        ASSERT_TRUE(KeyValueStore::CheckKey(c.key).has_value());
    }
    // Text that looks like SQL is only ever a key.
    const std::string sly = "x'); DROP TABLE store; --";
    EXPECT_TRUE(store.SetInt(sly, 4));
    // Had the key above run as SQL, the table would be gone and this write and the reads after it
    // would fail.
    EXPECT_TRUE(store.SetInt("stillHere", 1));
    EXPECT_EQ(store.GetInt(sly), 4);
    EXPECT_EQ(store.GetInt("stillHere"), 1);
    // Here c3 is followed by a9, which completes the character, so accented letters are allowed;
    // compare the cut key above.
    EXPECT_FALSE(KeyValueStore::CheckKey("niveau\xc3\xa9t\xc3\xa9").has_value());
}

TEST_F(KeyValueStoreTest, AFileKeepsValuesBetweenRuns) {
    {
        // The first store is destroyed at the end of this block, so the values read below can come
        // only from the file.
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
    // The temporary stream closes at the end of the statement, so all 4096 bytes are in the file
    // before the store opens it. They lack the header that every SQLite database starts with.
    std::ofstream(file(), std::ios::binary) << garbage;
    engine::World world;
    KeyValueStore store(world);
    test::LogCapture log;
    ASSERT_TRUE(store.Open(file().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
    std::filesystem::path aside = file();
    // += extends the file name to store.sqlite3.damaged, where /= would add a folder level.
    aside += ".damaged";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), garbage.size());
    // The replacement starts empty, so the default is read, and the write after it shows that it
    // can be used.
    EXPECT_EQ(store.GetInt("LevelIndex", 2), 2);
    EXPECT_TRUE(store.SetInt("LevelIndex", 1));

    // A second damage does not overwrite the first one set aside.
    store.Open(KeyValueStore::kInMemory);
    // The store was switched to memory above so that it is not working on the file while it is
    // overwritten. The second garbage is 8192 bytes long, which tells it from the first.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << garbage << garbage;
    ASSERT_TRUE(store.Open(file().string()));
    std::filesystem::path second = file();
    second += ".damaged-2";
    EXPECT_TRUE(std::filesystem::exists(second));
    // Still 4096 bytes: had the second damage taken the first one's name, this would be 8192.
    EXPECT_EQ(std::filesystem::file_size(aside), garbage.size());
}

TEST_F(KeyValueStoreTest, AnUnwritablePlaceKeepsValuesInMemoryWithAWarning) {
    // A folder that is a file cannot be made, whoever runs the test.
    std::ofstream(folder / "plain-file") << "not a folder";
    // The first place has a plain file where its parent folder should be; the second is itself a
    // folder, which SQLite cannot open as a database.
    const std::filesystem::path places[] = {folder / "plain-file" / "store.sqlite3", folder};
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        engine::World world;
        KeyValueStore store(world);
        test::LogCapture log;
        EXPECT_FALSE(store.Open(place.string()));
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept in memory"));
        // Open returned false, yet the store goes on working. Reading 0 against a default of 1
        // proves that the value was kept.
        EXPECT_TRUE(store.SetInt("audioON", 0));
        EXPECT_EQ(store.GetInt("audioON", 1), 0);
    }
}

TEST_F(KeyValueStoreTest, AValueWrittenSurvivesTheProcessBeingKilledRightAfter) {
    for (int value : {1, 17, 123456}) {
        // Each round writes in a child process and reads in the parent. The file is carried over,
        // so 17 has to replace 1, and 123456 has to replace 17.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::World world;
            KeyValueStore store(world);
            // SIGKILL cannot be caught and runs no destructors, so the value must have left the
            // process by the time SetInt returns. If opening or writing fails, the child dies of
            // SIGABRT instead, which lets the parent tell a failed write from a lost one. Either
            // way the child never returns into the test runner.
            const bool ok = store.Open(file().string()) && store.SetInt("LevelIndex", value);
            ::kill(::getpid(), ok ? SIGKILL : SIGABRT);
            ::_exit(3);
        }
        int status = 0;
        // Waiting for the child's end also means that its locks on the file are gone before the
        // parent opens it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not write";
        engine::World world;
        KeyValueStore store(world);
        ASSERT_TRUE(store.Open(file().string()));
        EXPECT_EQ(store.GetInt("LevelIndex"), value);
    }
}

// What another program left in the file is read with the range the game gives each value: out of
// range, text, a blob or a decimal is reported and read as the default.
TEST_F(KeyValueStoreTest, StoredValuesAreReadWithTheirRanges) {
    {
        // Opening the store once creates its table, which the INSERT below needs.
        engine::World world;
        KeyValueStore store(world);
        ASSERT_TRUE(store.Open(file().string()));
    }
    // A SQLite column type is only a preference, so text, a blob and 2.5 are stored as they are.
    // 2147483647 fits an int but not the range asked for below; 9000000000 does not even fit an
    // int.
    Sql("INSERT INTO store VALUES ('high', 2147483647), ('low', -5), ('huge', 9000000000), ('words', 'abc'), "
        "('bytes', x'00ff'), ('half', 2.5), ('fine', 7)");
    struct Case {
        const char* key;
        const char* warning; // empty: read as it is
        int read;
    };
    const Case cases[] = {
        {"high", "holds 2147483647, outside 0 to 1000; read as 3", 3},
        {"low", "holds -5, outside 0 to 1000; read as 3", 3},
        {"huge", "holds 9000000000, outside 0 to 1000", 3},
        {"words", "holds text, not a whole number; read as 3", 3},
        {"bytes", "holds a blob, not a whole number", 3},
        {"half", "holds a decimal number, not a whole number", 3},
        {"fine", "", 7},
        {"absent", "", 3},
    };
    engine::World world;
    KeyValueStore store(world);
    ASSERT_TRUE(store.Open(file().string()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::LogCapture log;
        EXPECT_EQ(store.GetInt(c.key, 3, 0, 1000), c.read);
        if (*c.warning != '\0') {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        } else {
            // A key that is absent is no damage: it gives the default as silently as a good value
            // is read.
            EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
        }
    }
    test::LogCapture log;
    // Without a range the type is still checked. SQLite itself turns 'abc' into 0 when asked for
    // an integer, which would look like a stored 0; the default of 1 tells the two apart.
    EXPECT_EQ(store.GetInt("words", 1), 1) << "text is never read as 0";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds text"));
}

// A file that opened but then refuses writes (a trigger, a column the store does not fill, another
// program holding the write lock) keeps the run's values in memory, those it held included, with
// one warning.
TEST_F(KeyValueStoreTest, WritesThatFailAfterTheFileOpenedKeepValuesInMemory) {
    // The first entry needs two triggers, since a write may reach SQLite as an insert or as an
    // update. The last one leaves its transaction open, so its lock lasts only as long as the
    // connection does.
    const char* sabotage[] = {
        "CREATE TRIGGER refuse BEFORE UPDATE ON store BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuseNew BEFORE INSERT ON store BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "ALTER TABLE store RENAME TO old; CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
        "NOT "
        "NULL, extra TEXT NOT NULL); INSERT INTO store SELECT key, value, 'x' FROM old",
        "BEGIN IMMEDIATE",
    };
    for (const char* sql : sabotage) {
        SCOPED_TRACE(sql);
        // Ends the previous round's connection, and any lock with it, before its file is removed.
        // Each round then starts from a new file without the last round's triggers or table.
        TearDownHeld();
        std::filesystem::remove(file());
        {
            engine::World world;
            KeyValueStore store(world);
            ASSERT_TRUE(store.Open(file().string()));
            // Written before the sabotage, so that the file holds a value to be carried into
            // memory.
            ASSERT_TRUE(store.SetInt("LevelIndex", 4));
        }
        engine::World world;
        KeyValueStore store(world);
        ASSERT_TRUE(store.Open(file().string()));
        // This has to follow Open: the case is a file that opens well and refuses later. The
        // connection is kept because closing it would release the write lock.
        Sql(sql, true);
        test::LogCapture log;
        // The write that the file refuses still succeeds for the caller, as the store moves to
        // memory and puts the value there.
        EXPECT_TRUE(store.SetInt("audioON", 0));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "values are kept in memory for this run"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.GetInt("audioON", 1), 0);
        EXPECT_EQ(store.GetInt("LevelIndex"), 4) << "what the file held comes along";
        // A key that came from the file can be changed in memory as well, not just read.
        EXPECT_TRUE(store.SetInt("LevelIndex", 5));
        EXPECT_EQ(store.GetInt("LevelIndex"), 5);
    }
}

// A database address is not taken for a path: no folder named "file:" appears.
TEST_F(KeyValueStoreTest, ADatabaseAddressIsRefusedAndMakesNoFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    // A relative folder named "file:" would be made in the current directory, so that is moved to
    // the test's empty folder, where is_empty can see it.
    std::filesystem::current_path(folder);
    engine::World world;
    KeyValueStore store(world);
    test::LogCapture log;
    EXPECT_FALSE(store.Open("file:" + (folder / "x").string() + "?mode=ro"));
    // Put back before the remaining checks, because the directory belongs to the whole process and
    // TearDown deletes this folder.
    std::filesystem::current_path(before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a database address, not a file path"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(store.SetInt("audioON", 0));
}

} // namespace
