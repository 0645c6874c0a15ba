/*
 * Checks that a JSON load either gives a value or adds one located error, with no hang, crash or
 * escaped exception. The fixture gives the loading tests a scratch directory to fill with good and
 * bad files, while the parsing tests pass text directly. Both compare the caller's error list: the
 * file, the JSON path and the start of the reason. The depth check stands apart: it takes raw text
 * and answers with a reason, or with an empty string when the nesting is allowed.
 */
#include "engine/core/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::ContentError;
using engine::JsonFile;

class JsonFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's directory.
    JsonFileTest()
        : dir(std::filesystem::temp_directory_path() / ("slingdash-json-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~JsonFileTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

// Each of these once hung, exhausted memory or aborted the process; now each is one error.
TEST_F(JsonFileTest, RefusesWhatIsNotARegularFileOfSaneSize) {
    std::filesystem::create_directory(dir / "folder.json");
    // A blocking open of this pipe for reading would wait for a writer that never comes, so its
    // type has to be found out first.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // A link may name a target that does not exist yet, so the two can be made in turn and still
    // point at each other.
    std::filesystem::create_symlink(dir / "loop-b.json", dir / "loop-a.json");
    std::filesystem::create_symlink(dir / "loop-a.json", dir / "loop-b.json");
    std::ofstream(dir / "huge.json").close();
    std::filesystem::resize_file(dir / "huge.json", JsonFile::kMaxBytes + 1); // sparse, costs no disk
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    for (const Case& c :
         {Case{dir / "absent.json", "no such file"}, Case{dir / "folder.json", "is a directory, not a file"},
          Case{dir / "pipe.json", "is a named pipe, not a file"},
          Case{"/dev/zero", "is a character device, not a file"},
          Case{dir / "loop-a.json", "cannot be read: Too many levels of symbolic links"},
          Case{dir / "huge.json", "is 67108865 bytes, more than the 67108864"}}) {
        std::vector<ContentError> errors;
        EXPECT_FALSE(JsonFile::Load(c.path, errors)) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_EQ(errors[0].file, c.path.string());
        EXPECT_EQ(errors[0].path, "");
        // rfind from position 0 matches at the very start or not at all, so the expected text is a
        // prefix and more detail may follow it.
        EXPECT_EQ(errors[0].reason.rfind(c.reason, 0), 0u) << errors[0].reason;
    }
}

TEST_F(JsonFileTest, ReadsARegularFileAndOneReachedThroughALink) {
    std::ofstream(dir / "good.json") << R"({"a": [1, 2]})";
    std::filesystem::create_symlink(dir / "good.json", dir / "link.json");
    for (const auto& path : {dir / "good.json", dir / "link.json"}) {
        std::vector<ContentError> errors;
        const auto root = JsonFile::Load(path, errors);
        ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_EQ((*root)["a"][1], 2);
    }
}

// The parser reports a number beyond a double apart from its syntax errors; it once escaped as an
// uncaught exception. Now it is refused at its JSON path.
TEST(JsonFileParseTest, ANumberBeyondADoubleIsRefusedAtItsPath) {
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    };
    // Paths are JSON Pointers: the second element of events and the first of position give
    // /events/1/position/0, and the slash in the key a/b is written ~1. 2e308 is just over the
    // largest double, about 1.8e308. The syntax error has an empty path and is placed by column
    // instead: the stray brace is the 11th character.
    for (const Case& c :
         {Case{"1e400", "", "invalid JSON: number 1e400 is too large for a double"},
          Case{R"({"events": [{"frame": 1}, {"position": [-1e400, 0]}]})", "/events/1/position/0",
               "invalid JSON: number -1e400 is too large for a double"},
          Case{R"({"a/b": {"x": 2e308}})", "/a~1b/x", "invalid JSON: number 2e308 is too large"},
          Case{R"({"a": [1, }})", "", "invalid JSON: parse error at line 1, column 11"}}) {
        std::vector<ContentError> errors;
        EXPECT_FALSE(JsonFile::Parse(c.text, "f.json", errors)) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].file, "f.json");
        EXPECT_EQ(errors[0].path, c.path) << c.text;
        EXPECT_EQ(errors[0].reason.rfind(c.reason, 0), 0u) << errors[0].reason;
    }
}

// Nesting deep enough to exhaust the stack when a value is copied is told apart; brackets inside
// a string are only text.
TEST(JsonFileParseTest, NestingDeeperThanTheLimitIsToldApart) {
    const auto nested = [](int depth, const std::string& inside) {
        return std::string(static_cast<std::size_t>(depth), '[') + inside +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_EQ(JsonFile::TooDeep(nested(1'000'000, "")), "nested more than 512 levels deep");
    EXPECT_EQ(JsonFile::TooDeep(nested(JsonFile::kMaxDepth + 1, "")), "nested more than 512 levels deep");
    // The limit is inclusive: kMaxDepth brackets pass, and one more is refused above.
    EXPECT_EQ(JsonFile::TooDeep(nested(JsonFile::kMaxDepth, "1")), "");
    // This is one array holding one string. The escaped quote between the two runs of brackets
    // does not end the string, so the real depth is 1.
    EXPECT_EQ(JsonFile::TooDeep("[\"" + nested(100'000, "\\\"") + "\"]"), "") << "inside a string";
}

} // namespace
