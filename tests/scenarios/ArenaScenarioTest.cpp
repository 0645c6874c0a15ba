// The shipped arena played end to end, in process: the bot fights it to a win, and a player who
// never touches the screen loses it. Counts come from the loaded level (its spawners and placed
// enemies), so retuning the arena does not break the scenarios, only a level that cannot be won or
// lost does.
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "game/enemies/Dummy.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/EnemySpawner.h"

#include "app/GameSession.h"
#include "tests/support/EventLog.h"

namespace {

using test::Event;
using test::EventLog;

// What the level holds when it is built (in the first frame, before any copy is spawned).
struct LevelCensus {
    int placedEnemies = 0; // enemies that register: the dummy never does
    int spawnedEnemies = 0;
};

LevelCensus Count(engine::World& world) {
    LevelCensus census;
    for (const game::EnemyBase* enemy : world.FindObjectsOfType<game::EnemyBase>()) {
        census.placedEnemies += dynamic_cast<const game::Dummy*>(enemy) == nullptr ? 1 : 0;
    }
    for (const game::EnemySpawner* spawner : world.FindObjectsOfType<game::EnemySpawner>()) {
        census.spawnedEnemies += spawner->maxSpawnCount;
    }
    return census;
}

struct ArenaRun {
    const char* name;
    const char* autopilot;
    const char* outcome; // the trace event that ends the level
    int frameBudget;     // 1/60 s frames
};

void PrintTo(const ArenaRun& run, std::ostream* os) {
    *os << run.name;
}

constexpr ArenaRun kFought{"Fought", "play", "levelWin", 120 * 60};
constexpr ArenaRun kIdle{"Idle", "idle", "levelFail", 90 * 60};

class ArenaPlay : public ::testing::Test {
protected:
    // Loads the shipped content with the bot at the screen and steps it until the level ends, then
    // one second more, so that nothing after the end goes unseen.
    void Play(const ArenaRun& run) {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = 1; // the first arena after the tutorial: guards, ranged spawners, pickups
        options.autopilot = run.autopilot;
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        int after = -1;
        for (log.frame = 1; log.frame <= run.frameBudget && after != 0; ++log.frame) {
            session->Step(options.dt);
            if (log.frame == 1) {
                census = Count(session->world());
            }
            if (after < 0 && log.Has(run.outcome)) {
                after = 60;
            } else if (after > 0) {
                --after;
            }
        }
    }

    int Deaths(bool player) const {
        int n = 0;
        for (const Event& e : log.Named("death")) {
            n += (e.fields["target"] == "Player") == player ? 1 : 0;
        }
        return n;
    }

    EventLog log;
    std::unique_ptr<app::GameSession> session;
    LevelCensus census;
};

class ArenaScenarioTest : public ArenaPlay, public ::testing::WithParamInterface<ArenaRun> {};

TEST_P(ArenaScenarioTest, TheLevelStartsAtOnceAndEndsOnce) {
    ASSERT_NO_FATAL_FAILURE(Play(GetParam()));
    const auto outcome = log.Named(GetParam().outcome);
    ASSERT_EQ(outcome.size(), 1u) << GetParam().outcome << " within " << GetParam().frameBudget << " frames";
    EXPECT_FALSE(log.Has(std::string(GetParam().outcome) == "levelWin" ? "levelFail" : "levelWin"));

    // The level controller starts play on its first frame; the loader's announcement a frame later
    // starts gameplay at the initial screen; each power choice pauses it until a card is taken (the
    // start grant's choice ends the initial screen); the end is the last state change.
    const auto states = log.Named("state");
    ASSERT_GE(states.size(), 5u) << "at least the start grant's choice";
    EXPECT_EQ(states[0].fields["state"], "Playing");
    EXPECT_EQ(states[0].frame, 1);
    EXPECT_EQ(states[1].fields["state"], "InitialScreen");
    EXPECT_EQ(states[1].frame, 2);
    for (std::size_t i = 2; i + 1 < states.size(); ++i) {
        EXPECT_EQ(states[i].fields["state"], i % 2 == 0 ? "Paused" : "Playing") << i;
    }
    EXPECT_EQ(log.Named("choose").size(), (states.size() - 3) / 2) << "each pause ends with a card";
    EXPECT_EQ(states.back().fields["state"], "GameOver");
    EXPECT_EQ(states.back().frame, outcome[0].frame);

    // Placed enemies register half a second in, with the level's XP value.
    const auto registered = log.Named("enemyRegistered");
    ASSERT_GE(registered.size(), static_cast<std::size_t>(census.placedEnemies));
    EXPECT_GE(registered[0].frame, 31); // 0.5 s of scaled time: aiming slows it
    EXPECT_LE(registered[0].frame, 60);
    EXPECT_GT(registered[0].fields["xp"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaScenarioTest, ::testing::Values(kFought, kIdle),
                         [](const auto& param) { return std::string(param.param.name); });

using ArenaWinTest = ArenaPlay;

TEST_F(ArenaWinTest, TheBotClearsEveryWaveAndSurvives) {
    ASSERT_NO_FATAL_FAILURE(Play(kFought));
    ASSERT_TRUE(log.Has("levelWin"));
    const int won = log.Named("levelWin")[0].frame;

    // Every spawner made all its copies before the win, and every enemy died (a power may kill a
    // fresh one in the half second before it registers).
    const auto spawns = log.Named("spawn");
    ASSERT_EQ(spawns.size(), static_cast<std::size_t>(census.spawnedEnemies));
    EXPECT_LT(spawns.back().frame, won);
    const auto registered = log.Named("enemyRegistered");
    const int enemies = census.placedEnemies + census.spawnedEnemies;
    EXPECT_LE(registered.size(), static_cast<std::size_t>(enemies));
    EXPECT_GE(Deaths(false), enemies);
    EXPECT_EQ(Deaths(true), 0);

    // Won by fighting: dashes landed hits, kills dropped XP that was collected, and it took a while.
    EXPECT_GT(log.Named("dash").size(), registered.size());
    EXPECT_FALSE(log.Named("hit").empty());
    EXPECT_FALSE(log.Named("levelUp").empty());
    std::set<std::string> kinds;
    for (const Event& e : log.Named("pickup")) {
        kinds.insert(e.fields["kind"].get<std::string>());
    }
    EXPECT_TRUE(kinds.contains("xp"));
    EXPECT_GT(won, 30 * 60);
}

using ArenaLossTest = ArenaPlay;

TEST_F(ArenaLossTest, StandingStillTheEnemiesWinASecondAfterThePlayerFalls) {
    ASSERT_NO_FATAL_FAILURE(Play(kIdle));
    EXPECT_TRUE(log.Named("dash").empty());
    // The powers it chose fight for it, but no dash does.
    for (const Event& e : log.Named("damage")) {
        EXPECT_NE(e.fields["source"], "dash");
    }

    // Both kinds of enemy do the damage: blows and bullets.
    EXPECT_FALSE(log.Named("attack").empty());
    EXPECT_FALSE(log.Named("shot").empty());
    int health = -1;
    for (const Event& e : log.Named("damage")) {
        if (e.fields["target"] == "Player") {
            health = e.fields["health"].get<int>();
        }
    }
    EXPECT_EQ(health, 0);

    std::vector<Event> deaths;
    for (const Event& e : log.Named("death")) {
        if (e.fields["target"] == "Player") {
            deaths.push_back(e);
        }
    }
    ASSERT_EQ(deaths.size(), 1u);
    ASSERT_TRUE(log.Has("levelFail"));
    const int lost = log.Named("levelFail")[0].frame;
    EXPECT_NEAR(lost - deaths[0].frame, 60, 1);
}

} // namespace
