// `slingdash check` through the real command line: the shipped content passes, and each kind of
// broken level is named with its level, object and reason, with a failing exit status.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"

namespace {

const std::string kSource = SLINGDASH_SOURCE_DIR;
const std::string kYard = kSource + "/tests/fixtures/training-yard";
// The yard with a spawner walled into a pen, an enemy placed inside a pillar and one beside the
// player's start.
const std::string kBrokenYard = kSource + "/tests/fixtures/broken-yard";

struct CheckCase {
    const char* name;
    std::string arguments;
    std::vector<std::string> lines; // each must appear as a whole line
    int exitCode;
};

class LevelCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheckTest, ReportsEachProblemOnItsOwnLine) {
    const CheckCase& c = GetParam();
    const test::CommandResult run = test::RunCommand(test::GameCommand("check " + c.arguments));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& line : c.lines) {
        EXPECT_NE(("\n" + run.output).find("\n" + line + "\n"), std::string::npos)
            << "missing line: " << line << "\n"
            << run.output;
    }
    std::size_t problems = 0;
    for (std::size_t at = run.output.find("Level 1: "); at != std::string::npos;
         at = run.output.find("Level 1: ", at + 1)) {
        ++problems;
    }
    EXPECT_EQ(problems, c.exitCode == 0 ? 0u : c.lines.size() - 1) << run.output;
}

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
    const test::CommandResult run = test::RunCommand(test::GameCommand(
        "check --content " + kYard + " --set 'Level 1/Spawner North:EnemySpawner.maxSpawnCount=\"many\"'"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("content: " + kYard + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("maxSpawnCount"), std::string::npos) << run.output;
}

} // namespace
