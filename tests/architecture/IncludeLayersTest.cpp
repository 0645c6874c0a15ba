#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The engine's floors, lowest first: a folder includes its own files and those of lower floors only.
// Folders named together in the layer plan stand in an order of their own: data assets declare their
// fields through the registry, the renderer draws the interface's draw list, and tweens drive
// interface and material values.
const std::map<std::string, int> kEngineFloors = {
    {"math", 0},  {"core", 1},  {"registry", 2},  {"assets", 3},  {"content", 4},  {"physics", 4},
    {"nav", 4},   {"input", 4}, {"animation", 4}, {"effects", 4}, {"audio", 4},    {"haptics", 4},
    {"store", 4}, {"ui", 5},    {"render", 6},    {"tween", 7},   {"platform", 8},
};

// The game's floors, lowest first, by the same rule: the game state, hits and timers; what reads the
// touches, small helpers and outside services; the player; the enemies that chase it; the powers
// that hang on the player's dash; the flow of a level; the interface (hud, shell and art stand
// side by side); the levels that put it all together.
const std::map<std::string, int> kGameFloors = {
    {"core", 0},    {"input", 1},  {"utility", 1}, {"services", 1}, {"player", 2},
    {"enemies", 3}, {"powers", 4}, {"flow", 5},    {"ui", 6},       {"levels", 7},
};

// Includes that go up a floor and stay, each with its reason.
const std::map<std::pair<std::string, std::string>, std::string> kExceptions = {
    {{"game/player/PlayerController.cpp", "game/powers/Power.h"},
     "the player's powers still live in PlayerController::activePowers, which the run keeper, the end "
     "panels, the bot's tools and the tests read"},
};

// The top-level part of the tree ("engine", "game", "app") and, inside engine/ and game/, the folder.
struct Place {
    std::string part;
    std::string folder; // empty for a file directly in engine/ or game/
};

Place PlaceOf(const std::string& relative) {
    const auto slash = relative.find('/');
    Place place{relative.substr(0, slash), ""};
    const auto second = relative.find('/', slash + 1);
    if ((place.part == "engine" || place.part == "game") && second != std::string::npos) {
        place.folder = relative.substr(slash + 1, second - slash - 1);
    }
    return place;
}

// Why a file in `from` may not include one in `to`, both folders of `part` with the given floors.
std::optional<std::string> FloorRefusal(const std::string& part, const std::map<std::string, int>& floors,
                                        const Place& from, const Place& to) {
    if (from.folder.empty() || from.folder == to.folder) {
        return std::nullopt; // files directly in engine/ or game/ put the modules together
    }
    const auto fromFloor = floors.find(from.folder);
    if (fromFloor == floors.end()) {
        return part + "/" + from.folder + " is not in the table of floors";
    }
    const auto toFloor = floors.find(to.folder);
    if (toFloor == floors.end()) {
        return part + "/" + to.folder + " is not in the table of floors";
    }
    if (toFloor->second >= fromFloor->second) {
        return part + "/" + from.folder + " may not include " + part + "/" + to.folder +
               " (not a lower floor)";
    }
    return std::nullopt;
}

// The exceptions the last checks met, so that one whose include has gone is noticed.
std::set<std::pair<std::string, std::string>>& UsedExceptions() {
    static std::set<std::pair<std::string, std::string>> used;
    return used;
}

// Why `file` may not include `target`, or nothing when it may.
std::optional<std::string> Refusal(const std::string& file, const std::string& target) {
    const Place from = PlaceOf(file);
    const Place to = PlaceOf(target);
    static const std::map<std::string, std::set<std::string>> kParts = {
        {"engine", {"engine"}}, {"game", {"engine", "game"}}, {"app", {"engine", "game", "app"}}};
    const auto allowed = kParts.find(from.part);
    if (allowed == kParts.end() || !kParts.contains(to.part)) {
        return std::nullopt;
    }
    if (!allowed->second.contains(to.part)) {
        return from.part + "/ may not include " + to.part + "/";
    }
    if (from.part != to.part || from.part == "app") {
        return std::nullopt;
    }
    if (kExceptions.contains({file, target})) {
        UsedExceptions().insert({file, target});
        return std::nullopt;
    }
    return FloorRefusal(from.part, from.part == "engine" ? kEngineFloors : kGameFloors, from, to);
}

// Every include against the rules, as "file:line: #include "target": reason", in file order.
std::vector<std::string> Check(const fs::path& root) {
    // Anchored at the start of the line, so an include behind // does not match, while blanks
    // around the # do. Angle brackets never match, which leaves system and library headers out.
    // The first group is the target without its quotes.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> violations;
    for (const char* part : {"engine", "game", "app"}) {
        // Iterating over a folder that does not exist would throw.
        if (!fs::exists(root / part)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / part)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting makes the report the same on every run,
        // so it can be compared with a fixed list.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            // The generic form has forward slashes on any platform, which is what PlaceOf splits
            // on.
            const std::string file = fs::relative(path, root).generic_string();
            std::ifstream in(path);
            std::string line;
            // The count goes up in the loop header, so lines skipped with continue are still
            // numbered.
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, kInclude)) {
                    continue;
                }
                const std::string target = match[1];
                const std::optional<std::string> refusal = Refusal(file, target);
                if (!refusal) {
                    continue;
                }
                violations.push_back(file + ":" + std::to_string(number) + ": #include \"" + target +
                                     "\": " + *refusal);
            }
        }
    }
    return violations;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "  " + line + "\n";
    }
    return out;
}

TEST(IncludeLayers, EveryIncludePointsDownTheLayers) {
    UsedExceptions().clear();
    const std::vector<std::string> violations = Check(SLINGDASH_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << "includes against the layers:\n" << Lines(violations);
    std::vector<std::string> stale;
    for (const auto& [include, reason] : kExceptions) {
        if (!UsedExceptions().contains(include)) {
            stale.push_back(include.first + " no longer includes " + include.second);
        }
    }
    EXPECT_TRUE(stale.empty()) << "exceptions to remove from the table:\n" << Lines(stale);
}

// A small tree with one include of each kind: the check names the file, the line and the include.
TEST(IncludeLayers, TheCheckNamesEachWrongInclude) {
    const fs::path root = fs::temp_directory_path() / ("include-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    write("engine/core/Low.h", "#include \"engine/math/Math.h\"\n#include \"engine/render/Camera.h\"\n");
    write("engine/physics/Body.cpp",
          "// a body\n#include \"engine/nav/Agent.h\"\n#include \"engine/core/Low.h\"\n");
    write("engine/ui/Label.cpp", "#include \"engine/render/Font.h\"\n");
    write("engine/render/Draw.cpp", "#include \"engine/ui/Label.h\"\n#include \"engine/render/Mesh.h\"\n");
    write("engine/gizmo/Handle.h", "#include \"engine/core/Low.h\"\n");
    write("engine/math/Vec.h", "  #  include \"game/player/Player.h\"\n#include <vector>\n");
    write("engine/Everything.cpp", "#include \"engine/platform/Window.h\"\n");
    write("game/flow/Flow.cpp", "#include \"engine/core/Low.h\"\n#include \"app/Main.h\"\n");
    write("app/Main.cpp", "#include \"game/flow/Flow.h\"\n#include \"engine/platform/Window.h\"\n");
    write("game/player/Dash.cpp", "#include \"game/core/State.h\"\n#include \"game/flow/Manager.h\"\n"
                                  "#include \"game/player/Aim.h\"\n#include \"game/powers/Power.h\"\n");
    write("game/ui/hud/Panel.h", "#include \"game/ui/shell/Fade.h\"\n#include \"game/levels/Level.h\"\n");
    write("game/gadgets/Toy.h", "#include \"game/core/State.h\"\n");
    write("game/Types.cpp", "#include \"game/levels/Level.h\"\n");

    const std::vector<std::string> violations = Check(root);
    fs::remove_all(root);

    const std::vector<std::string> expected = {
        "engine/core/Low.h:2: #include \"engine/render/Camera.h\": engine/core may not include engine/render "
        "(not "
        "a lower floor)",
        "engine/gizmo/Handle.h:1: #include \"engine/core/Low.h\": engine/gizmo is not in the table of floors",
        "engine/math/Vec.h:1: #include \"game/player/Player.h\": engine/ may not include game/",
        "engine/physics/Body.cpp:2: #include \"engine/nav/Agent.h\": engine/physics may not include "
        "engine/nav (not "
        "a lower floor)",
        "engine/ui/Label.cpp:1: #include \"engine/render/Font.h\": engine/ui may not include engine/render "
        "(not a "
        "lower floor)",
        "game/flow/Flow.cpp:2: #include \"app/Main.h\": game/ may not include app/",
        "game/gadgets/Toy.h:1: #include \"game/core/State.h\": game/gadgets is not in the table of floors",
        "game/player/Dash.cpp:2: #include \"game/flow/Manager.h\": game/player may not include game/flow "
        "(not a "
        "lower floor)",
        "game/player/Dash.cpp:4: #include \"game/powers/Power.h\": game/player may not include game/powers "
        "(not "
        "a lower floor)",
        "game/ui/hud/Panel.h:2: #include \"game/levels/Level.h\": game/ui may not include game/levels (not a "
        "lower floor)",
    };
    EXPECT_EQ(violations, expected) << Lines(violations);
}

} // namespace
