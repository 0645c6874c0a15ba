/*
 * Feeds experience to a level system and checks the level, the XP kept, the next requirement and
 * the power choice that follows a level-up. Gains arrive through static events and take effect at
 * once, so many tests never step a frame. Frames matter only for the two delays, a second before
 * the start grant and half a second between a level-up and its choice. The fixture listens to the
 * resulting events and counts them in levelUps and choices.
 */
#include "game/player/PlayerLevelSystem.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "game/flow/GameManager.h"

#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// Frames of 1/8 s keep the delays' sums exact.
constexpr float kEighth = 0.125f;

class PlayerLevelSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLevelSystem::OnLevelUp.Add(this, [this] { ++levelUps; });
        PlayerLevelSystem::OnBeginChoosePower.Add(this, [this] { ++choices; });
    }
    // The events are static and outlive the test object, so a handler left behind would later
    // write through a dead pointer.
    void TearDown() override {
        PlayerLevelSystem::OnLevelUp.Remove(this);
        PlayerLevelSystem::OnBeginChoosePower.Remove(this);
    }

    // The system listens as soon as it is added: tests raise gains right after this call, before
    // any frame.
    PlayerLevelSystem& Make() { return *world->CreateObject("Player")->AddComponent<PlayerLevelSystem>(); }

    ::test::TestWorld world{kEighth};
    int levelUps = 0;
    int choices = 0;
};

TEST_F(PlayerLevelSystemTest, RequirementsFollowTheCurveFromTheSecondLevelOn) {
    PlayerLevelSystem& levels = Make();
    // After level n the requirement is 100 * 1.09^(n - 1) with the fraction cut off: level 3 gives
    // 118.81 and so 118. It is worked out from the base each time. Growing the cut value instead
    // would drift, since 118 * 1.09 is 128.62 and would give 128 where 129 is expected.
    const std::vector<int> expected = {100, 109, 118, 129, 141, 153, 167, 182, 199, 217};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each gain is exactly the current requirement, so each one gives a level and leaves
        // nothing over.
        PlayerLevelSystem::OnEnemyKilled.Raise(levels.XPToLevelUp());
        EXPECT_EQ(levels.CurrentLevel(), static_cast<int>(i) + 1);
        EXPECT_EQ(levels.XPToLevelUp(), expected[i]) << "after reaching level " << i + 1;
    }
    EXPECT_EQ(levelUps, 10);
}

TEST_F(PlayerLevelSystemTest, OneGainGivesOneLevelAndTheExcessIsLost) {
    PlayerLevelSystem& levels = Make();
    PlayerLevelSystem::OnEnemyKilled.Raise(99);
    EXPECT_EQ(levelUps, 0);
    PlayerLevelSystem::OnReceiveXP.Raise(1); // the second source counts the same
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_EQ(levels.CurrentXp(), 0);

    PlayerLevelSystem::OnEnemyKilled.Raise(100); // level 2, requirement 109
    // 100 of the 109 needed, so the level stays at 2 until the next gain brings the sum to 150.
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    PlayerLevelSystem::OnEnemyKilled.Raise(50); // 41 over the requirement
    EXPECT_EQ(levels.CurrentLevel(), 3);
    EXPECT_EQ(levels.CurrentXp(), 0);
}

TEST_F(PlayerLevelSystemTest, StartGrantComesOneSecondAfterTheFirstFrameAndTheChoiceHalfASecondLater) {
    PlayerLevelSystem& levels = Make();
    world.Step(8); // first frame, then 7/8 s
    EXPECT_EQ(levels.CurrentLevel(), 0);
    // The ninth frame completes the second and brings the grant. The choice below is stricter, as
    // its delay has to be exceeded and not just reached.
    world.Step(1);
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_EQ(levelUps, 1);
    world.Step(4); // exactly 0.5 s: the delay ends once it is exceeded
    EXPECT_EQ(choices, 0);
    world.Step(1);
    EXPECT_EQ(choices, 1);
    world.Step(40);
    EXPECT_EQ(levelUps, 1); // granted once per life
}

TEST_F(PlayerLevelSystemTest, AHigherAuthoredRequirementKeepsTheGrantAsXp) {
    PlayerLevelSystem& levels = Make();
    // The grant is 100 XP, which equals the usual first requirement and so normally gives a level.
    // Against 150 it has to stay as plain XP.
    levels.xpToLevelUp = 150;
    world.Step(12);
    EXPECT_EQ(levels.CurrentLevel(), 0);
    EXPECT_EQ(levels.CurrentXp(), 100);
}

TEST_F(PlayerLevelSystemTest, EachLevelUpOpensItsOwnChoice) {
    Make();
    world.Step();
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    // A quarter of a second, so the first choice is still pending when the second level comes. The
    // second must not replace or restart it.
    world.Step(2);
    PlayerLevelSystem::OnEnemyKilled.Raise(109);
    world.Step(6);
    EXPECT_EQ(choices, 2);
}

TEST_F(PlayerLevelSystemTest, DestroyingThePlayerDropsAPendingChoice) {
    PlayerLevelSystem& levels = Make();
    world.Step();
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    world->Destroy(&levels.gameObject());
    // 1.25 s, well past the half second after which the choice would have opened.
    world.Step(10);
    EXPECT_EQ(choices, 0);
    PlayerLevelSystem::OnEnemyKilled.Raise(100); // nobody listens any more
    EXPECT_EQ(levelUps, 1);
}

// A level won in the half second between a level-up and its choice: the choice must not pause the
// finished game (and then set it playing again).
TEST_F(PlayerLevelSystemTest, AChoiceThatComesDueAfterTheLevelEndedIsDropped) {
    // The other tests run without a game manager. This one needs it, because the check when the
    // choice falls due depends on the game state.
    auto* changed = world->assets().Create<OnChangeGameStateEvent>("OnChangeGameState");
    auto* state = world->assets().Create<GameStateVariable>("GameState");
    state->changeChannel = changed;
    engine::SceneObject* managerObject = world->CreateStaged("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->gameStateVariable = state;
    manager->onChangeGameStateEvent = changed;
    world->Activate(*managerObject);
    Make();
    world.Step();
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    world.Step(2);
    manager->ChangeGameState(GameState::GameOver);
    // Together with the two frames before the end of the level this makes a full second, twice the
    // delay of the choice.
    world.Step(6);
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(manager->CurrentState(), GameState::GameOver);
}

TEST_F(PlayerLevelSystemTest, ResetGoesBackToTheFirstRequirement) {
    PlayerLevelSystem& levels = Make();
    // A base other than 100 tells the two apart: the reset returns to the first requirement of 100
    // and not to this base.
    levels.baseXPAmount = 250;
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    PlayerLevelSystem::OnEnemyKilled.Raise(30);
    levels.ResetLevel();
    EXPECT_EQ(levels.CurrentXp(), 0);
    EXPECT_EQ(levels.CurrentLevel(), 0);
    EXPECT_EQ(levels.XPToLevelUp(), 100);
}

// Gains and requirements at the edges of int: the sum is never allowed to wrap, and the curve's
// overflow gives the most negative int, after which every gain is a level-up.
TEST_F(PlayerLevelSystemTest, ExtremeAmountsNeitherWrapNorLoseTheCurvesOverflowRule) {
    struct Case {
        const char* name;
        int startXp;
        float coefficient;
        std::vector<int> gains;
        int level;
        int xp;
        int requirement;
    };
    // The first case would wrap if 99 and INT_MAX were simply added. With the coefficient of 1e30
    // the first level still asks for 100, because the exponent is 0 there, and the overflow shows
    // from level 2 on. A total of -5 is then above the requirement of INT_MIN and counts as a
    // level-up.
    for (const Case& c : {
             Case{"a gem worth INT_MAX levels up", 99, 1.09f, {INT_MAX}, 1, 0, 100},
             Case{"losses saturate at INT_MIN", 0, 1.09f, {INT_MIN, INT_MIN}, 0, INT_MIN, 100},
             Case{"the curve overflows to INT_MIN", 0, 1e30f, {100, 100}, 2, 0, INT_MIN},
             Case{"then even a loss levels up", 0, 1e30f, {100, 100, -5}, 3, 0, INT_MIN},
         }) {
        ::test::TestWorld fresh{kEighth};
        // The gain events are static and reach every living system, so each case gets a world that
        // ends with its pass.
        PlayerLevelSystem& levels = *fresh->CreateObject("Player")->AddComponent<PlayerLevelSystem>();
        levels.currentXp = c.startXp;
        levels.xpCoefficient = c.coefficient;
        for (const int gain : c.gains) {
            PlayerLevelSystem::OnEnemyKilled.Raise(gain);
        }
        EXPECT_EQ(levels.CurrentLevel(), c.level) << c.name;
        EXPECT_EQ(levels.CurrentXp(), c.xp) << c.name;
        EXPECT_EQ(levels.XPToLevelUp(), c.requirement) << c.name;
    }
}

TEST_F(PlayerLevelSystemTest, TheLevelStopsAtTheLargestInt) {
    PlayerLevelSystem& levels = Make();
    // Set directly, as the level can't be reached by gains in a test.
    levels.currentLevel = INT_MAX;
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    EXPECT_EQ(levels.CurrentLevel(), INT_MAX);
    // The level-up is still announced, and only the number stands still.
    EXPECT_EQ(levelUps, 1);
}

} // namespace
} // namespace game::testing
