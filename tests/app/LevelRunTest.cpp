// A whole run through the shipped level set, in a process of its own: the bot goes from level to
// level by tapping the end panels, the tutorial is skipped once every level was played, and level
// options that point outside the set are refused.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/levels/LevelTitle.h"

#include "app/GameSession.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";

std::vector<nlohmann::json> Events(const std::string& output, const std::string& name) {
    std::vector<nlohmann::json> found;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line =
            output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? output.size() : end + 1;
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("event", "") == name) {
            found.push_back(event);
        }
    }
    return found;
}

TEST(LevelRunTest, TheBotPlaysTheSetThroughThePanelsAndTheTutorialIsSkippedAfterwards) {
    const test::CommandResult run = test::RunCommand(
        test::GameCommand("sim --content " + kContent + " --autopilot --levels 10 --seed 1"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> loaded;
    for (const auto& event : Events(run.output, "levelLoaded")) {
        loaded.push_back(event["index"].get<int>());
    }
    EXPECT_EQ(Events(run.output, "levelWin").size(), 10u);
    // Every level once in order (retries repeat one), then past the end to the first that is not
    // the tutorial.
    std::vector<int> distinct;
    for (const int index : loaded) {
        if (distinct.empty() || distinct.back() != index) {
            distinct.push_back(index);
        }
    }
    EXPECT_EQ(distinct, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 1}));
    const auto taps = Events(run.output, "tap");
    ASSERT_FALSE(taps.empty());
    for (const auto& tap : taps) {
        EXPECT_TRUE(tap["button"] == "Next" || tap["button"] == "Retry") << tap.dump();
    }
    bool flagStored = false;
    for (const auto& store : Events(run.output, "store")) {
        flagStored = flagStored || (store["key"] == "IsEveryLevelPlayed" && store["value"] == 1);
    }
    EXPECT_TRUE(flagStored);
}

// A file store remembers where the player got to: the next run, and `play`, open there. The place is
// stored when the next level is asked for (the win panel's button), so two levels played leave the
// second one stored: its win ends the run before its button is tapped.
TEST(LevelRunTest, ARunOpensAtTheStoredLevel) {
    const test::ScratchFolder folder("slingdash-stored-level");
    const std::string store = " --store " + (folder.path() / "store.sqlite3").string();
    const test::CommandResult first = test::RunCommand(
        test::GameCommand("sim --content " + kContent + " --autopilot --levels 2 --seed 1" + store));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(Events(first.output, "levelWin").size(), 2u);

    const test::CommandResult next =
        test::RunCommand(test::GameCommand("sim --content " + kContent + " --frames 5" + store));
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const auto loaded = Events(next.output, "levelLoaded");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["index"], 1);
    EXPECT_EQ(loaded[0]["name"], "Stone Court");

    const test::CommandResult play = test::RunCommand(
        "SDL_VIDEODRIVER=dummy " + test::GameCommand("play --content " + kContent + " --frames 5 --shots " +
                                                     (folder.path() / "shots").string() + store));
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("level on screen: Stone Court"), std::string::npos) << play.output;
}

TEST(LevelRunTest, LevelOptionsOutsideTheSetAreRefused) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {" --level 99", "--level 99 is outside the levels (0 to "},
        {" --level -1", "--level \"-1\" names no level; the levels are 0 \"Training Grounds\""},
        {" --level Nowhere", "--level \"Nowhere\" names no level"},
        {" --levels 0", "--levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::CommandResult run =
            test::RunCommand(test::GameCommand("sim --content " + kContent + " --frames 5" + c.arguments));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    const test::CommandResult forced =
        test::RunCommand(test::GameCommand("sim --content " + kContent + " --frames 5 --level 3"));
    ASSERT_EQ(forced.exitCode, 0) << forced.output;
    const auto loaded = Events(forced.output, "levelLoaded");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["index"], 3);
    EXPECT_EQ(loaded[0]["name"], "Crowded Hall");
}

// The endless level stands after the set: `--level` finds it by title, whatever the letters' case.
// Its waves come until the player falls, it is never won, and the store keeps the best time and
// kills across runs.
TEST(LevelRunTest, TheEndlessLevelRunsUntilThePlayerFallsAndKeepsItsBest) {
    const test::ScratchFolder folder("slingdash-horde");
    const std::string store = " --store " + (folder.path() / "store.sqlite3").string();
    int bestSeconds = 0;
    for (const char* title : {"Horde", "horde"}) {
        SCOPED_TRACE(title);
        const test::CommandResult run = test::RunCommand(
            test::GameCommand("sim --content " + kContent +
                              " --frames 7200 --autopilot=idle --seed 2 --level " + title + store));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto loaded = Events(run.output, "levelLoaded");
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0]["name"], "Horde");
        const auto waves = Events(run.output, "hordeWave");
        ASSERT_GE(waves.size(), 2u);
        EXPECT_GT(waves[1]["size"].get<int>(), waves[0]["size"].get<int>()) << "each wave bigger";
        EXPECT_TRUE(Events(run.output, "levelWin").empty());
        const auto end = Events(run.output, "hordeEnd");
        ASSERT_EQ(end.size(), 1u) << "an idle player falls within two minutes";
        EXPECT_GE(end[0]["bestSeconds"].get<int>(), bestSeconds) << "the best is kept";
        EXPECT_GE(end[0]["bestSeconds"].get<int>(), static_cast<int>(end[0]["seconds"].get<double>()));
        EXPECT_GE(end[0]["bestKills"].get<int>(), end[0]["kills"].get<int>());
        bestSeconds = end[0]["bestSeconds"].get<int>();
    }
    EXPECT_GT(bestSeconds, 0);
}

// The pause menu's "Horde" button takes a run in the set to the endless level and leaves the set's
// place alone: Try again plays Horde again, Next goes back to the level the run was on.
TEST(LevelRunTest, ThePauseMenuReachesTheEndlessLevelAndTheSetGoesOnAfter) {
    app::SimulationOptions options;
    options.content = kContent;
    options.level = 1;
    std::ostringstream err;
    std::unique_ptr<app::GameSession> session = app::GameSession::Load(options, err);
    ASSERT_TRUE(session) << err.str();
    engine::World& world = session->world();
    const auto play = [&session](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            session->Step(1.0f / 60.0f);
        }
    };
    const auto levelTitle = [&world]() {
        const auto* loader = world.FindObjectOfType<game::LevelLoaderAsync>();
        const engine::SceneObject* level = loader != nullptr && loader->currentLevelObject
                                               ? loader->currentLevelObject->Value().get()
                                               : nullptr;
        return level != nullptr ? game::LevelTitle::Of(*level) : std::string();
    };
    play(30);
    const std::string setLevel = levelTitle();
    ASSERT_FALSE(setLevel.empty());
    for (const char* path : {"Shell UI/Pause Button", "Shell UI/Pause Menu/Card/Horde"}) {
        engine::SceneObject* button = world.Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->Click();
        play(30);
    }
    EXPECT_EQ(levelTitle(), "Horde");
    auto* debugger = world.FindObjectOfType<game::LevelManagerDebugger>();
    ASSERT_NE(debugger, nullptr);
    debugger->ReloadLevelRaise();
    play(90);
    EXPECT_EQ(levelTitle(), "Horde") << "Try again stays in the endless level";
    debugger->NextLevelRaise();
    play(90);
    EXPECT_EQ(levelTitle(), setLevel) << "the set goes on where the run was";
}

// Each level built again (Try again, Next) replaces the one before entirely: whatever a level
// takes out of its own tree (the aim arrow's pivot) goes with it, so a long session does not fill
// up with objects that slow every frame.
TEST(LevelRunTest, ALevelBuiltAgainLeavesNothingOfTheOneBefore) {
    app::SimulationOptions options;
    options.content = kContent;
    options.autopilot = "play";
    options.level = 1;
    std::ostringstream err;
    std::unique_ptr<app::GameSession> session = app::GameSession::Load(options, err);
    ASSERT_TRUE(session) << err.str();
    game::LevelManagerDebugger* debugger = session->world().FindObjectOfType<game::LevelManagerDebugger>();
    ASSERT_NE(debugger, nullptr);
    const auto play = [&session](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            session->Step(1.0f / 60.0f);
        }
    };
    // Counted as each copy has just been built, before its play adds anything of its own; the
    // first play makes a few things once for the whole session, so the count is taken after it.
    std::vector<std::size_t> counts;
    play(120);
    for (int load = 0; load < 4; ++load) {
        debugger->ReloadLevelRaise();
        play(3);
        counts.push_back(session->world().Objects().size());
        play(120);
    }
    EXPECT_EQ(counts, std::vector<std::size_t>(counts.size(), counts.front()));
}

} // namespace
