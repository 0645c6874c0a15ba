// A run on the shipped content: the build a level is won with starts the next level (and has no
// second start grant), survives a relaunch through a store file, comes back as it began when the
// level is tried again, and gives way to a fresh run when the set wraps around.
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DamageSource.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerBuild.h"
#include "game/flow/RunKeeper.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"

#include "app/GameSession.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Every step in these tests advances a sixtieth of a second, so frame budgets read as seconds: 60
// * 5 frames is five seconds of simulated time.
constexpr float kDt = 1.0f / 60.0f;

// With an autopilot named, the choose option stays empty; without one, "first" answers any power
// choice so that play can go on. A failed load is only recorded as a failure here, because
// ASSERT_NE cannot be used in a function that returns a value. The caller gets the null pointer
// and must assert on it before stepping.
std::unique_ptr<app::GameSession> Launch(const std::string& store, const char* autopilot, int levels = 0) {
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.autopilot = autopilot;
    options.choose = *autopilot != '\0' ? "" : "first";
    options.levels = levels;
    options.store = store;
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

// The condition is checked before each step, so one that already holds costs no frame, and once
// more after the loop, so one met by the very last step still counts. At most the given number of
// steps is taken.
bool StepUntil(app::GameSession& session, int frames, const std::function<bool()>& done) {
    for (int frame = 0; frame < frames; ++frame) {
        if (done()) {
            return true;
        }
        session.Step(kDt);
    }
    return done();
}

// Captures the build from the live player at the moment of the call. With no player there it gives
// a default build instead of failing, so wait for LevelBegun before comparing a carried build.
game::PlayerBuild Held() {
    const game::PlayerController* player = game::PlayerController::Instance();
    return player != nullptr ? game::PlayerBuild::Capture(*player) : game::PlayerBuild{};
}

// The index alone is not enough: after a death the level in play can still be the same one, so a
// living player is required too.
bool LevelBegun(int index) {
    const game::RunKeeper* run = game::RunKeeper::Instance();
    return run != nullptr && run->levelInPlay() == index && game::PlayerController::Instance() != nullptr &&
           game::PlayerController::Instance()->isAlive;
}

TEST(RunAcrossLevels, TheBuildWonWithIsCarriedKeptInTheStoreAndRestoredForAnotherTry) {
    test::ScratchFolder folder("slingdash-run");
    const std::string store = (folder.path() / "store.sqlite3").string();
    game::PlayerBuild wonWith;
    {
        // This session lives only inside the block, so it is destroyed before the relaunch below
        // opens the same store file.
        auto session = Launch(store, "play", 1);
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(StepUntil(*session, 60 * 120, [] {
            const game::LevelController* level = game::LevelController::Instance();
            return level != nullptr && level->triggerWin;
        })) << "the bot wins the tutorial";
        // Taken before stepping on, while the player who won is still the current one. The check
        // that it is not fresh gives the later comparisons their meaning: a fresh build could
        // match even if nothing had been carried.
        wonWith = Held();
        ASSERT_FALSE(wonWith.IsFresh());
        ASSERT_TRUE(StepUntil(*session, 60 * 10, [] { return LevelBegun(1); })) << "the bot taps Next";
        EXPECT_EQ(Held(), wonWith) << "the next level's player holds what the last level was won with";
        session->Step(kDt);
    }
    // A relaunch: the store file alone brings the run back, at the level it had reached.
    auto session = Launch(store, "");
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [] { return LevelBegun(1); }));
    EXPECT_EQ(Held(), wonWith);
    int levelUps = 0;
    // The counter's address is the key that Remove needs to find this listener again. The listener
    // also writes to a local, so it must be removed before that local goes away.
    game::PlayerLevelSystem::OnLevelUp.Add(&levelUps, [&levelUps] { ++levelUps; });
    for (int frame = 0; frame < 120; ++frame) {
        session->Step(kDt);
    }
    game::PlayerLevelSystem::OnLevelUp.Remove(&levelUps);
    EXPECT_EQ(levelUps, 0) << "the start grant came once, at the start of the run";
    EXPECT_TRUE(game::GameManager::IsPlaying()) << "play begins without a power choice";

    // Something gained during the attempt is gone when the level is tried again.
    game::PlayerController* player = game::PlayerController::Instance();
    const game::Power* laser = session->world().assets().Find<game::Power>("Laser Eyes");
    ASSERT_NE(laser, nullptr);
    // A clone is handed over, so the player's copy can change without touching the catalogue's
    // asset.
    player->AddPower(laser->Clone());
    ASSERT_NE(Held(), wonWith);
    {
        // The source is never passed to Damage. It has to be alive while the blow lands, and the
        // block ends it right after; its "Ranged Enemy" is the name the lose panel is checked for
        // below.
        const game::DamageSource shot("bullet", "Ranged Enemy");
        player->Damage(100000);
    }
    engine::Button* retry =
        session->world().Find("Shell UI/Lose Panel/Card/Retry")->GetComponent<engine::Button>();
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [retry] { return retry->IsInteractable(); })) << "the lose panel";
    EXPECT_TRUE(game::RunKeeper::Instance()->runEnded());
    // The lose panel names the killer, counts the blow and shows a badge per power held.
    const auto text = [&session](const char* name) {
        return session->world()
            .Find(std::string("Shell UI/Lose Panel/Card/") + name)
            ->GetComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(text("Subtitle"), "Shot by a Ranged Enemy");
    EXPECT_NE(text("Figures").find("Taken: Ranged Enemy 100000"), std::string::npos) << text("Figures");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The one level won is the tutorial from the first session, read back from the store.
    EXPECT_EQ(text("Run").rfind("Run: 1 level won", 0), 0u) << text("Run");
    // The extra badge is Laser Eyes, added during this attempt. The count relies on the carried
    // build not holding it already, since adding an owned power upgrades it instead.
    EXPECT_EQ(session->world().Find("Shell UI/Lose Panel/Card/Powers")->transform().children().size(),
              wonWith.powers.size() + 1);
    // Read before the click, because level 1 is already the level in play: only a higher count
    // proves that a new attempt has begun.
    const int begun = game::RunKeeper::Instance()->levelsBegun();
    retry->Click();
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [begun] {
        return LevelBegun(1) && game::RunKeeper::Instance()->levelsBegun() > begun;
    }));
    EXPECT_EQ(Held(), wonWith) << "another try starts with what the level began with";
}

// The index of the shipped set's last level, the Warden's Keep.
constexpr int kLastLevel = 8;

// The store is written by hand through a bare world, so the test starts at the last level without
// playing the ones before it. That world is gone before the session opens the file.
TEST(RunAcrossLevels, WinningTheLastLevelEndsTheRunAndTheSetStartsAFreshOne) {
    test::ScratchFolder folder("slingdash-run");
    const std::string store = (folder.path() / "store.sqlite3").string();
    {
        // A run that has reached the last level.
        engine::World world;
        auto& keys = world.GetService<engine::KeyValueStore>();
        ASSERT_TRUE(keys.Open(store));
        keys.SetInt("LevelIndex", kLastLevel);
        keys.SetInt("IsEveryLevelPlayed", 1);
        game::RunState run;
        run.levelIndex = kLastLevel;
        run.build = {{{"Flame Wave", 3}}, 2, 7, 10, 150};
        // Eight wins are stored, so the win below must bring the ended run, and the best run in
        // the store, to nine.
        run.figures.levelsWon = kLastLevel;
        run.Save(keys, {"Flame Wave"});
    }
    auto session = Launch(store, "");
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [] { return LevelBegun(kLastLevel); }));
    EXPECT_EQ(Held().level, 7);
    session->Step(kDt);
    game::GameManager::Instance()->LevelWin();
    EXPECT_TRUE(game::RunKeeper::Instance()->runEnded());
    EXPECT_EQ(game::RunKeeper::Instance()->runAtEnd().levelsWon, kLastLevel + 1);
    EXPECT_EQ(session->world().GetService<engine::KeyValueStore>().GetInt("BestRunLevelsWon"),
              kLastLevel + 1);
    session->world().FindObjectOfType<game::LevelManagerDebugger>()->NextLevelRaise();
    // The set wraps to index 1 and not 0, since the tutorial sits at 0.
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [] { return LevelBegun(1); })) << "the tutorial is skipped";
    EXPECT_TRUE(Held().IsFresh());
    EXPECT_EQ(game::RunKeeper::Instance()->run().figures, game::RunFigures{});
}

// The endless level is no part of the run: played on a fresh build, it leaves the stored run alone.
TEST(RunAcrossLevels, TheEndlessLevelLeavesTheRunAsItWas) {
    test::ScratchFolder folder("slingdash-run");
    const std::string store = (folder.path() / "store.sqlite3").string();
    // Declared outside the block because the same state is compared with what the store holds at
    // the end.
    game::RunState run;
    run.levelIndex = 2;
    run.build = {{{"Flame Wave", 3}}, 2, 7, 10, 150};
    {
        engine::World world;
        auto& keys = world.GetService<engine::KeyValueStore>();
        ASSERT_TRUE(keys.Open(store));
        run.Save(keys, {"Flame Wave"});
    }
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.choose = "first";
    options.store = store;
    options.levelTitle = "Horde";
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    ASSERT_NE(session, nullptr) << err.str();
    ASSERT_TRUE(StepUntil(*session, 60 * 5, [] { return game::RunKeeper::Instance()->levelsBegun() == 1; }));
    EXPECT_TRUE(Held().IsFresh());
    game::PlayerController::Instance()->Damage(100000);
    // Two seconds after the death give a run that was wrongly ended or overwritten time to show.
    for (int frame = 0; frame < 120; ++frame) {
        session->Step(kDt);
    }
    EXPECT_FALSE(game::RunKeeper::Instance()->runEnded());
    const auto& keys = session->world().GetService<engine::KeyValueStore>();
    EXPECT_EQ(game::RunState::Load(keys, {"Flame Wave"}), run);
    // The fallback of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(keys.GetInt("BestRunKills", -1), -1) << "no best run is written";
}

} // namespace
