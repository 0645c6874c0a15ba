// What reads as a static in the game lives in the world that runs it (WorldHook, WorldRef,
// WorldValue), so worlds on several threads never share it. A plain static hook, reference or flag
// in a class of the game or of the app would be one for the whole process again.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A static data member of a hook, a weak reference or a plain flag or number.
const std::regex kProcessWideMember(
    R"((inline\s+static|static\s+inline)\s+(engine::Hook<|engine::Ref<|bool\s|int\s|float\s|double\s|std::vector<))");

std::vector<std::string> Offenders(const std::string& part) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SLINGDASH_SOURCE_DIR) / part)) {
        if (!entry.is_regular_file() ||
            (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (std::regex_search(line, kProcessWideMember)) {
                found.push_back(fs::relative(entry.path(), SLINGDASH_SOURCE_DIR).string() + ":" +
                                std::to_string(number) + ": " + line);
            }
        }
    }
    return found;
}

TEST(WorldState, NoClassOfTheGameOrTheAppKeepsAStaticForTheWholeProcess) {
    for (const std::string part : {"game", "app"}) {
        std::ostringstream lines;
        for (const std::string& offender : Offenders(part)) {
            lines << "  " << offender << "\n";
        }
        EXPECT_EQ(lines.str(), "") << "declare these with engine::WorldHook, WorldRef or WorldValue";
    }
}

} // namespace
