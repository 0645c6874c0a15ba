#include "app/Simulation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/support/RunCommand.h"

namespace {

// A small yard with one grunt spawner, kept apart from the shipped arena so that tuning the arena
// does not move these frame counts.
const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

std::vector<nlohmann::json> Events(const std::string& text) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& e : events) {
        if (e["event"] == name) {
            found.push_back(e);
        }
    }
    return found;
}

TEST(SimulationTest, TheSampleLevelStartsSpawnsAndIsWon) {
    app::SimulationOptions options;
    options.content = kYard;
    options.frames = 600;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    const auto events = Events(out.str());

    // Play, the start grant's choice (taken at once: no bot, so the first card), and the end.
    const auto states = Named(events, "state");
    ASSERT_EQ(states.size(), 4u) << out.str();
    EXPECT_EQ(states[0]["state"], "Playing");
    EXPECT_EQ(states[0]["frame"], 1);
    EXPECT_EQ(states[1]["state"], "Paused");
    EXPECT_EQ(states[2]["state"], "Playing");
    EXPECT_EQ(states[2]["frame"], states[1]["frame"].get<int>() + 1);
    EXPECT_EQ(states[3]["state"], "GameOver");
    ASSERT_EQ(Named(events, "choose").size(), 1u);
    EXPECT_EQ(Named(events, "choose")[0]["power"], "Additional Dash");

    // North makes 3 copies, one every 2.5 s; south 2, one every 3.5 s (plus a frame each).
    const auto spawns = Named(events, "spawn");
    ASSERT_EQ(spawns.size(), 5u);
    std::vector<double> north;
    for (const auto& s : spawns) {
        if (s["spawner"] == "Spawner North") {
            north.push_back(s["time"].get<double>());
        }
    }
    ASSERT_EQ(north.size(), 3u);
    EXPECT_NEAR(north[0], 2.5 + 1.0 / 60.0, 0.02);
    EXPECT_NEAR(north[1] - north[0], 2.5 + 1.0 / 60.0, 0.02);

    const auto wins = Named(events, "levelWin");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_GT(wins[0]["frame"].get<int>(), spawns.back()["frame"].get<int>());
    EXPECT_EQ(states.back()["frame"], wins[0]["frame"]);
}

struct ScriptedRun {
    const char* name;
    const char* timeline;
    std::vector<std::string> overrides;
    const char* kind;
    std::size_t dashes;
};

class ScriptedRunTest : public ::testing::TestWithParam<ScriptedRun> {};

TEST_P(ScriptedRunTest, DashesHitKillAndLevelUpInTheSampleArena) {
    app::SimulationOptions options;
    options.content = kYard;
    options.input = kYard + "/input/" + GetParam().timeline;
    options.overrides = GetParam().overrides;
    options.frames = 480;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    const auto events = Events(out.str());

    const auto dashes = Named(events, "dash");
    ASSERT_EQ(dashes.size(), GetParam().dashes) << out.str();
    EXPECT_EQ(dashes[0]["kind"], GetParam().kind);
    EXPECT_EQ(dashes[0]["direction"], (nlohmann::json{0.0, 0.0, 1.0})); // north, toward the grunt
    EXPECT_EQ(dashes.back()["direction"], (nlohmann::json{0.0, 0.0, -1.0}));
    EXPECT_EQ(Named(events, "dashEnd").size(), GetParam().dashes);
    EXPECT_FALSE(Named(events, "charge").empty()); // spent charges come back

    const auto hits = Named(events, "hit");
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0]["amount"], 10);
    ASSERT_EQ(Named(events, "death").size(), 1u);
    EXPECT_EQ(Named(events, "death")[0]["target"], "Grunt");

    const auto levelUps = Named(events, "levelUp");
    ASSERT_EQ(levelUps.size(), 1u); // the start grant, one second in
    EXPECT_EQ(levelUps[0]["frame"], 61);
    const auto pickups = Named(events, "pickup");
    ASSERT_FALSE(pickups.empty());
    EXPECT_EQ(pickups[0]["kind"], "xp");
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedRunTest,
                         ::testing::Values(ScriptedRun{"Slingshot", "arena-demo.json", {}, "scaled", 3},
                                           ScriptedRun{"Swipe",
                                                       "swipe-demo.json",
                                                       {"Level 1/Player:PlayerController.dashType=Swipe"},
                                                       "fixed",
                                                       3}),
                         [](const auto& param) { return std::string(param.param.name); });

std::set<std::string> EventNames(const std::vector<nlohmann::json>& events) {
    std::set<std::string> names;
    for (const auto& e : events) {
        names.insert(e["event"].get<std::string>());
    }
    return names;
}

// The detail level adds its events and changes nothing else: the default events come as before
// (log lines aside, whose runs of repeats the detail events between them cut into shorter runs).
TEST(SimulationTest, TheDetailTraceAddsItsEventsAndLeavesTheOthersAsTheyWere) {
    // Each run in a process of its own, so that nothing one run leaves behind can touch the other.
    const std::string run =
        "sim --content " + std::string(SLINGDASH_SOURCE_DIR) + "/content --level 1 --autopilot --frames 2400";
    const test::CommandResult plain = test::RunCommand(test::GameCommand(run));
    const test::CommandResult detailed = test::RunCommand(test::GameCommand(run + " --trace detail"));
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    ASSERT_EQ(detailed.exitCode, 0) << detailed.output;

    // Every detail event, and those a fought arena run is sure to show (its powers may clear the
    // ranged enemies before they fire, so bullets are not among them).
    const std::set<std::string> detailOnly = {
        "choiceOpen", "choiceClose", "invulnerable", "timeScale",    "variable",    "animTrigger",
        "removed",    "timerStart",  "timerEnd",     "bulletLaunch", "bulletHit",   "bulletExpire",
        "stunStart",  "stunEnd",     "pickupRadius", "playerPose",   "hitFeedback", "panelPowers"};
    const std::set<std::string> shown = {"choiceOpen", "choiceClose", "invulnerable", "timeScale",
                                         "variable",   "animTrigger", "removed",      "timerStart",
                                         "timerEnd",   "playerPose"};
    const std::vector<nlohmann::json> all = Events(detailed.output);
    const std::set<std::string> names = EventNames(all);
    for (const std::string& name : shown) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    const auto gameEvents = [&](const std::vector<nlohmann::json>& events) {
        std::vector<nlohmann::json> kept;
        for (const auto& e : events) {
            if (!detailOnly.contains(e["event"].get<std::string>()) && e["event"] != "log") {
                kept.push_back(e);
            }
        }
        return kept;
    };
    const std::vector<nlohmann::json> expected = gameEvents(Events(plain.output));
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(gameEvents(all), expected);
    for (const auto& e : Named(all, "removed")) {
        EXPECT_FALSE(e["reason"].get<std::string>().empty()) << e.dump();
    }
}

TEST(SimulationTest, MalformedContentExitsNonZeroNamingFileAndPath) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("slingdash-bad-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "scene.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "Hovercraft"}]}]})";

    const test::CommandResult run = test::RunCommand(test::GameCommand("sim --content " + dir.string()));
    std::filesystem::remove_all(dir);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(
        run.output.find("scene.json: /objects/0/components/0/type: unknown component type \"Hovercraft\""),
        std::string::npos)
        << run.output;
}

} // namespace
