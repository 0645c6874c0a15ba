// What a run keeps between levels: the build and figures written to the store and read back (by a
// relaunch), the level's figures counted from the hits, and what the lose panel says killed you.
#include "game/flow/RunState.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/LevelFigures.h"

namespace game {
namespace {

const std::vector<std::string> kCatalogue{"Electric Bolt", "Flame Wave", "Frost Step", "Additional Dash"};

TEST(RunStateTest, TheStoreGivesBackTheRunAsItWasWritten) {
    RunState held;
    held.levelIndex = 3;
    // The order differs from the catalogue's, so the order of choice has to survive in the store;
    // reading in catalogue order would put Electric Bolt first.
    held.build.powers = {{"Frost Step", 3}, {"Electric Bolt", 1}, {"Flame Wave", 6}};
    held.build.dashCount = 3;
    held.build.level = 9;
    held.build.xp = 41;
    held.build.xpToLevelUp = 212;
    // Six different numbers, so two fields swapped between writing and reading would show.
    held.figures = {3, 57, 140, 2210, 96, 705};
    struct Case {
        const char* name;
        RunState state;
    };
    const Case cases[] = {
        {"a build in its order of choice", held},
        {"a fresh run at the first level",
         [] {
             RunState fresh;
             // Index 0 is a real run at the first level and must not be confused with the -1 that
             // stands for no run.
             fresh.levelIndex = 0;
             return fresh;
         }()},
    };
    engine::World world;
    auto& store = world.GetService<engine::KeyValueStore>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written over an earlier run that held more powers: those must not come back.
        held.Save(store, kCatalogue);
        c.state.Save(store, kCatalogue);
        EXPECT_EQ(RunState::Load(store, kCatalogue), c.state);
    }
}

TEST(RunStateTest, AStoreWithoutARunOrWithBadValuesReadsSafely) {
    engine::World world;
    auto& store = world.GetService<engine::KeyValueStore>();
    EXPECT_EQ(RunState::Load(store, kCatalogue).levelIndex, -1) << "no run under way";

    store.SetInt("RunLevel", 2);
    // Values out of range are pulled to the nearest allowed one instead of dropping the run: -4
    // becomes 0, 0 becomes 1, 5000 becomes 100 and -10 becomes 0.
    store.SetInt("RunPlayerLevel", -4);
    store.SetInt("RunPlayerXpToLevelUp", 0);
    store.SetInt("RunDashCount", 5000);
    store.SetInt("RunPower.Flame Wave", 2);
    store.SetInt("RunPicks.Flame Wave", -1);
    store.SetInt("RunPower.Laser Eyes", 1); // a power this catalogue does not list
    store.SetInt("RunKills", -10);
    const RunState run = RunState::Load(store, kCatalogue);
    EXPECT_EQ(run.levelIndex, 2);
    EXPECT_EQ(run.build.level, 0);
    EXPECT_EQ(run.build.xpToLevelUp, 1) << "a requirement of 0 would level up at every gain";
    EXPECT_EQ(run.build.dashCount, 100);
    ASSERT_EQ(run.build.powers.size(), 1u);
    // The 1 comes from the picks, raised from -1, and not from the 2 stored under RunPower.
    EXPECT_EQ(run.build.powers[0], (PlayerBuild::HeldPower{"Flame Wave", 1}));
    EXPECT_EQ(run.figures.kills, 0);
}

// Levels won decide first and kills only break a tie, so 300 kills at 2 levels lose to 90 at 3. An
// equal run does not beat the best.
TEST(RunStateTest, TheBestRunIsTheFurthestThenTheDeadliest) {
    struct Case {
        const char* name;
        RunFigures run;
        RunFigures best;
        bool beats;
    };
    const Case cases[] = {
        {"more levels won", {4, 10}, {3, 90}, true},        {"as far, more kills", {3, 91}, {3, 90}, true},
        {"as far, as many kills", {3, 90}, {3, 90}, false}, {"fewer levels", {2, 300}, {3, 90}, false},
        {"anything beats no run", {0, 1}, {}, true},
    };
    engine::World world;
    auto& store = world.GetService<engine::KeyValueStore>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run.Beats(c.best), c.beats);
    }
    RunState::SaveBest(store, {5, 120, 310, 6000, 150, 1400});
    EXPECT_EQ(RunState::LoadBest(store), (RunFigures{5, 120, 310, 6000, 150, 1400}));
}

// A hit is booked under its dealer, or under its capitalised source when there is none: the dashes
// give Dash 10 + 10 = 20, and the burn goes to Flame Wave, 30 + 5 = 35. The two hits that killed
// an enemy count as kills; the fatal one on the player sets killedBy instead.
TEST(LevelFiguresTest, HitsAreCountedByDealerAndTheKillingBlowNamesTheCause) {
    LevelFigures level;
    // source, by, on the player, amount, died
    level.CountHit(false, "dash", "", 10, false);
    level.CountHit(false, "Flame Wave", "", 30, true);
    level.CountHit(false, "burn", "Flame Wave", 5, true);
    level.CountHit(true, "melee", "Melee Enemy", 28, false);
    level.CountHit(false, "dash", "", 10, false);
    level.CountHit(true, "bullet", "Ranged Enemy", 14, true);
    EXPECT_EQ(level.dealt, (std::map<std::string, int>{{"Dash", 20}, {"Flame Wave", 35}}));
    EXPECT_EQ(level.taken, (std::map<std::string, int>{{"Melee Enemy", 28}, {"Ranged Enemy", 14}}));
    EXPECT_EQ(level.kills, 2);
    EXPECT_EQ(level.killedBy, "Shot by a Ranged Enemy");
    EXPECT_EQ(level.DealtTotal(), 55);
    EXPECT_EQ(level.TakenTotal(), 42);

    // Adds the level to the run: levels 2 + 1, kills 10 + 2, dealt 100 + 55 and taken 20 + 42. The
    // 50 and the 300 stay, as these hits do not touch them.
    const RunFigures run = RunFigures{2, 10, 50, 100, 20, 300}.After(level, true);
    EXPECT_EQ(run, (RunFigures{3, 12, 50, 155, 62, 300}));

    struct Cause {
        const char* source;
        const char* by;
        const char* text;
    };
    // The source picks the verb and the dealer's first letter the article, so Iron Ogre gets "an".
    // Without a dealer the capitalised source stands in, with no article.
    const Cause causes[] = {
        {"bullet", "Ranged Enemy", "Shot by a Ranged Enemy"},
        {"melee", "Melee Enemy", "Struck down by a Melee Enemy"},
        {"melee", "Iron Ogre", "Struck down by an Iron Ogre"},
        {"slam", "Ogre", "Killed by an Ogre"},
        {"other", "", "Killed by Other"},
    };
    for (const Cause& c : causes) {
        EXPECT_EQ(LevelFigures::CauseOfDeath(c.source, c.by), c.text);
    }
}

} // namespace
} // namespace game
