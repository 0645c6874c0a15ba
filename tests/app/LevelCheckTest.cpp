// `slingdash check` through the real command line: the shipped content passes, and each kind of
// broken level is named with its level, object and reason, with a failing exit status.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Runs the game's `check` command in child processes and judges it by exit status and captured
// output alone. A table of cases covers the fixture yards, where the wanted lines can be written
// out in full. The later tests copy the shipped content into a scratch folder, edit its templates
// as JSON and check the copy, so the shipped files stay as they are. Those tests build the wanted
// messages from names and titles read out of the edited files, so renaming an object in the
// content does not by itself break them.
const std::string kSource = SLINGDASH_SOURCE_DIR;
const std::string kYard = kSource + "/tests/fixtures/training-yard";
// The yard with a spawner walled into a pen, an enemy placed inside a pillar and one beside the
// player's start.
const std::string kBrokenYard = kSource + "/tests/fixtures/broken-yard";

// For a failing case, `lines` has to list every problem and then the closing summary, because the
// test takes `lines.size() - 1` as the number of problems to expect. A passing case leaves it
// empty.
struct CheckCase {
    const char* name;
    std::string arguments;
    std::vector<std::string> lines; // each must appear as a whole line
    int exitCode;
};

class LevelCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheckTest, ReportsEachProblemOnItsOwnLine) {
    const CheckCase& c = GetParam();
    // The arguments become part of a shell command line, which is why a value with spaces, such as
    // the one after `--set`, carries its own single quotes.
    const test::CommandResult run = test::RunCommand(test::GameCommand("check " + c.arguments));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& line : c.lines) {
        // A newline on both sides makes the match a whole line, so a message with extra text at
        // its end does not count. The newline put before the output lets its very first line match
        // as well.
        EXPECT_NE(("\n" + run.output).find("\n" + line + "\n"), std::string::npos)
            << "missing line: " << line << "\n"
            << run.output;
    }
    // Counting the problem lines catches reports the case does not list. Object paths read "Level
    // 1/", with a slash, so an object named inside a message is not counted as another problem.
    std::size_t problems = 0;
    for (std::size_t at = run.output.find("Level 1: "); at != std::string::npos;
         at = run.output.find("Level 1: ", at + 1)) {
        ++problems;
    }
    // BrokenYard lists five lines, the last being the summary that starts with "slingdash:", so
    // four problems are expected. Passing cases need the separate 0 because `size() - 1` of an
    // empty vector wraps round to a huge unsigned number.
    EXPECT_EQ(problems, c.exitCode == 0 ? 0u : c.lines.size() - 1) << run.output;
}

// The last argument turns each case's `name` into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckTest,
    ::testing::Values(
        CheckCase{"ShippedContent", "--content " + kSource + "/content", {}, 0},
        CheckCase{"Yard", "--content " + kYard + " --time-limit 60", {}, 0},
        CheckCase{
            "BrokenYard",
            "--content " + kBrokenYard + " --time-limit 60",
            {"Level 1: Level 1/Spawner In The Pen: not reachable from the player's start",
             "Level 1: Level 1/Grunt In The Pillar: inside the obstacle Level 1/Pillar West",
             "Level 1: Level 1/Grunt In The Pillar: off the navigation mesh",
             "Level 1: Level 1/Grunt At The Player's Side: stands 2.2 m from the player when play begins "
             "(at least 5.0 m)",
             "slingdash: check found 4 problem(s) in " + kBrokenYard},
            1},
        CheckCase{"SpawnerWithoutTemplate",
                  "--content " + kYard +
                      " --time-limit 60 --set 'Level 1/Spawner North:EnemySpawner.spawnTarget=null'",
                  {"Level 1: Level 1/Spawner North: EnemySpawner.spawnTarget is not set",
                   "slingdash: check found 1 problem(s) in " + kYard},
                  1},
        CheckCase{"BotOutOfTime",
                  "--content " + kYard + " --time-limit 1",
                  {"Level 1: the bot: the bot did not win with seed 1 within 1.0 s",
                   "Level 1: the bot: the bot did not win with seed 2 within 1.0 s",
                   "Level 1: the bot: the bot did not win with seed 3 within 1.0 s",
                   "slingdash: check found 3 problem(s) in " + kYard},
                  1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelCheck, RefusedContentIsAProblemToo) {
    // The escaped quotes survive inside the shell's single quotes, so the value arrives as the
    // JSON text "many" where the field wants a number. Content that cannot be loaded then counts
    // as a failed check, with exit status 1.
    const test::CommandResult run = test::RunCommand(test::GameCommand(
        "check --content " + kYard + " --set 'Level 1/Spawner North:EnemySpawner.maxSpawnCount=\"many\"'"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("content: Level 1/Spawner North: refused: " + kYard + "/scene.json: "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("maxSpawnCount"), std::string::npos) << run.output;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(test::ReadFile(file));
}

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before a command reads it.
void WriteJson(const std::filesystem::path& file, const nlohmann::json& json) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << json.dump(1);
}

// Gives the first component of that type, or null when there is none. The pointer leads into
// `object` itself, so it holds only while that JSON lives and its component array is not changed.
const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    // Reading a missing key through `[]` on a const JSON object is undefined, so objects without
    // components have to be turned away first.
    if (!object.contains("components")) {
        return nullptr;
    }
    for (const nlohmann::json& component : object["components"]) {
        if (component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

// A copy of the shipped content with a guard (made from the shipped melee enemy) standing inside a
// pillar of the first level, where its first frame would walk it out, and a refused value in an
// object of the second level.
TEST(LevelCheck, ReadsPositionsAsAuthoredAndGoesOnPastARefusedFile) {
    const test::ScratchFolder scratch("slingdash-check");
    const std::filesystem::path content = scratch.path() / "content";
    std::filesystem::copy(kSource + "/content", content, std::filesystem::copy_options::recursive);
    const std::filesystem::path first = content / "templates" / "Level1.json";
    const std::filesystem::path second = content / "templates" / "Level2.json";

    nlohmann::json level = ReadJson(first);
    const std::string root = level["name"];
    const nlohmann::json* pillar = nullptr;
    for (const nlohmann::json& child : level["children"]) {
        // `find` returning 0 means the name begins with "Pillar". Asking for the obstacle
        // component as well leaves out objects that merely share the name.
        if (Component(child, "NavMeshObstacle") != nullptr &&
            child["name"].get<std::string>().find("Pillar") == 0) {
            pillar = &child;
            break;
        }
    }
    ASSERT_NE(pillar, nullptr) << "the first level should have a pillar";
    // The name and position are copied out here because adding the guard to `children` below may
    // move the array's elements, after which `pillar` would point at nothing valid.
    const std::string pillarName = (*pillar)["name"];
    const nlohmann::json at = {(*pillar)["position"][0], 0, (*pillar)["position"][2]};
    std::string guard = test::ReadFile(content / "templates" / "MeleeEnemy.json");
    const std::string made = ReadJson(content / "templates" / "MeleeEnemy.json")["name"];
    // The rename works on the raw text so that paths inside the template follow it too. With a
    // template named X, both "X" and "X/Body" get the new prefix. Matching the opening quote
    // limits it to the start of a string, and the search resumes just after that quote.
    for (std::size_t found = guard.find('"' + made); found != std::string::npos;
         found = guard.find('"' + made, found + 1)) {
        guard.replace(found + 1, made.size(), root + "/Guard In The Pillar");
    }
    nlohmann::json placed = nlohmann::json::parse(guard);
    // The text replacement also turned the object's own name into the full path, so the plain name
    // is put back before the guard goes under the level's root.
    placed["name"] = "Guard In The Pillar";
    placed["position"] = at;
    level["children"].push_back(placed);
    WriteJson(first, level);

    nlohmann::json broken = ReadJson(second);
    // Text where a list of coordinates belongs makes the loader refuse this file. The guard in the
    // other file must still be reported, which shows that one refusal does not end the check.
    broken["children"][0]["position"] = "north";
    WriteJson(second, broken);
    // Reports begin with a level's title and not its file name, so both titles are read from the
    // JSON. Both levels need a LevelTitle component, as the result is used without a null test.
    const std::string brokenTitle = (*Component(broken, "LevelTitle"))["title"];
    const std::string firstTitle = (*Component(level, "LevelTitle"))["title"];

    const test::CommandResult run =
        test::RunCommand(test::GameCommand("check --content " + content.string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The wanted text names the level, the object, the file and the JSON path of the bad value. It
    // stops before the reason, whose wording is left open.
    const std::string refusal = brokenTitle + ": " + broken["name"].get<std::string>() + "/" +
                                broken["children"][0]["name"].get<std::string>() +
                                ": refused: " + second.string() + ": /children/0/position: ";
    EXPECT_NE(run.output.find(refusal), std::string::npos) << refusal << "\n" << run.output;
    const std::string inside =
        firstTitle + ": " + root + "/Guard In The Pillar: inside the obstacle " + root + "/" + pillarName;
    EXPECT_NE(run.output.find(inside), std::string::npos) << inside << "\n" << run.output;
}

} // namespace

namespace {

// A copy of the shipped content whose second level's player dies at the first blow of a guard that
// cannot be killed: the check's runs reach it with the build won in the tutorial, try it three
// times, and name it.
TEST(LevelCheck, ALevelTheBotCannotPassInThreeTriesIsNamed) {
    const test::ScratchFolder scratch("slingdash-check-run");
    const std::filesystem::path content = scratch.path() / "content";
    std::filesystem::copy(kSource + "/content", content, std::filesystem::copy_options::recursive);
    // This is the file the test above calls the first level; here it is counted with the tutorial
    // ahead of it.
    const std::filesystem::path second = content / "templates" / "Level1.json";
    nlohmann::json level = ReadJson(second);
    bool found = false;
    for (nlohmann::json& child : level["children"]) {
        if (child["name"] == "Player") {
            // Dropping the const is allowed because `child` is a changeable element of `level`;
            // Component only hands out a read-only view of it.
            nlohmann::json* player = const_cast<nlohmann::json*>(Component(child, "PlayerController"));
            ASSERT_NE(player, nullptr);
            (*player)["maxHealth"] = 1;
            (*player)["currentHealth"] = 1;
            found = true;
        }
    }
    ASSERT_TRUE(found) << "the second level should have a player";
    const std::string root = level["name"];
    std::string guard = test::ReadFile(content / "templates" / "MeleeEnemy.json");
    const std::string made = ReadJson(content / "templates" / "MeleeEnemy.json")["name"];
    for (std::size_t at = guard.find('"' + made); at != std::string::npos;
         at = guard.find('"' + made, at + 1)) {
        guard.replace(at + 1, made.size(), root + "/Immortal Guard");
    }
    nlohmann::json placed = nlohmann::json::parse(guard);
    placed["name"] = "Immortal Guard";
    placed["position"] = {0, 0, 0};
    for (nlohmann::json& component : placed["components"]) {
        if (component["type"] == "MeleeEnemy") {
            // Far more health than the bot can wear down within a run, so the level cannot be
            // passed by killing the guard.
            component["maxHealth"] = 1000000;
        }
    }
    level["children"].push_back(placed);
    WriteJson(second, level);
    const std::string title = (*Component(level, "LevelTitle"))["title"];

    const test::CommandResult run =
        test::RunCommand(test::GameCommand("check --content " + content.string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Each seed's run stops there: lost three times, or held up past the time limit.
    for (const int seed : {1, 2, 3}) {
        // Either ending is accepted for each seed, since the bot may fall three times or be held
        // up until time runs out. No `--time-limit` is given, so the 300 seconds in the other
        // message are the command's default.
        const std::string tries =
            title + ": the bot: the bot did not win within 3 tries (seed " + std::to_string(seed) + ")";
        const std::string time =
            title + ": the bot: the bot did not win with seed " + std::to_string(seed) + " within 300.0 s";
        EXPECT_TRUE(run.output.find(tries) != std::string::npos || run.output.find(time) != std::string::npos)
            << run.output;
    }
    // Three runs that all ran out of time would satisfy the loop above, so at least one seed must
    // have ended by losing its three tries.
    EXPECT_NE(run.output.find("did not win within 3 tries"), std::string::npos) << run.output;
    // Last Stand must have no bot problem of its own: a run that is stuck on this level does not
    // go on to report others.
    EXPECT_EQ(run.output.find("Last Stand: the bot"), std::string::npos)
        << "a run stops where it cannot go on";
}

} // namespace
