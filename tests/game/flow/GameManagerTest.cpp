/*
 * Checks how GameManager moves between states and whom it tells: static hooks on the class, and
 * channels that live in the world's assets. The main fixture records both routes side by side, so
 * a test can show that a change took one and not the other. Further tests cover the choice between
 * failing and retrying, and two managers that share one state variable and its channels.
 */
#include <vector>

#include "engine/core/Application.h"

#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

class GameManagerTest : public FlowFixture {
protected:
    // Load comes first because the channel registered below exists only once the assets are
    // loaded.
    void SetUp() override {
        Load({Manager("GameManager")});
        GameManager::OnGameStateChanged.Add(this, [this](GameState s) { hookStates.push_back(s); });
        world()
            .assets()
            .Find<OnChangeGameStateEvent>("OnChangeGameState")
            ->Register(this, [this](GameState s) { channelStates.push_back(s); });
    }
    // The hook is static and outlives the fixture; left in place, it would call into a destroyed
    // object during a later test.
    void TearDown() override { GameManager::OnGameStateChanged.Remove(this); }

    std::vector<GameState> hookStates;
    std::vector<GameState> channelStates;
};

TEST_F(GameManagerTest, CreationAsksForSixtyFramesAndOneTouch) {
    // No frame has been stepped yet, so loading the manager must be enough to apply these
    // settings.
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::multiTouchEnabled());
    EXPECT_EQ(manager().CurrentState(), GameState::InitialScreen);
}

TEST_F(GameManagerTest, ChangeGameStateToTheCurrentStateDoesNothing) {
    int* started = Count("TrackStarted");
    manager().ChangeGameState(GameState::InitialScreen);
    EXPECT_TRUE(hookStates.empty());
    EXPECT_TRUE(channelStates.empty());
    EXPECT_EQ(*started, 0);
}

TEST_F(GameManagerTest, OnlyChangeGameStateFiresTheStaticHook) {
    // LevelWin changes the state by a route that reaches the channel but skips the hook, which is
    // why hookStates stays empty here and later holds one entry against the channel's two.
    manager().LevelWin();
    EXPECT_EQ(manager().CurrentState(), GameState::GameOver);
    EXPECT_TRUE(hookStates.empty());
    EXPECT_EQ(channelStates, std::vector<GameState>{GameState::GameOver});

    manager().ChangeGameState(GameState::Playing);
    EXPECT_EQ(hookStates, std::vector<GameState>{GameState::Playing});
    EXPECT_EQ(channelStates, (std::vector<GameState>{GameState::GameOver, GameState::Playing}));
}

TEST_F(GameManagerTest, EveryEntryIntoPlayingIsTracked) {
    int* started = Count("TrackStarted");
    for (int choice = 0; choice < 3; ++choice) {
        // Leaving Playing is needed in each round: a change to the current state does nothing, so
        // without it the count would stop at 1.
        manager().ChangeGameState(GameState::Paused);
        manager().ChangeGameState(GameState::Playing);
    }
    EXPECT_EQ(*started, 3);
}

TEST_F(GameManagerTest, StartGameplayResetsToInitialScreenThenRaisesChannelThenHook) {
    std::vector<std::string> order;
    Channel("OnGameplayStart").Register(this, [&] { order.push_back("channel"); });
    GameManager::OnGameplayStart.Add(this, [&] { order.push_back("hook"); });
    // Moves away from InitialScreen, the starting state, so that the reset below can be seen.
    manager().ChangeGameState(GameState::Playing);

    manager().OnLevelLoaded();

    // The hook captures a local by reference, so it has to go before the test returns.
    GameManager::OnGameplayStart.Remove(this);
    EXPECT_EQ(manager().CurrentState(), GameState::InitialScreen);
    EXPECT_EQ(order, (std::vector<std::string>{"channel", "hook"}));
    EXPECT_EQ(hookStates, std::vector<GameState>{GameState::Playing}); // the reset fires no state hook
}

TEST_F(GameManagerTest, FailTrackingIsRaisedOncePerAttempt) {
    int* tracked = Count("TrackFail");
    // Fail and retry share one guard: three raises give one tracking event. StartGameplay opens a
    // new attempt, so the next raise brings the count to 2.
    manager().OnFailEventRaised();
    manager().OnFailEventRaised();
    manager().OnRetryEventRaised();
    EXPECT_EQ(*tracked, 1);

    manager().StartGameplay();
    manager().OnRetryEventRaised();
    EXPECT_EQ(*tracked, 2);
}

struct FailCase {
    bool showLosePanel;
    int failRaised;
    int retryRaised;
};

// Loads in the test body, not in SetUp, because the manager's JSON depends on the parameter.
class LevelFailTest : public FlowFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(LevelFailTest, ChoosesBetweenTheFailAndRetryPaths) {
    Load({Manager("GameManager", GetParam().showLosePanel)});
    int* fail = Count("OnLevelFail");
    int* retry = Count("OnLevelRetry");
    manager().ChangeGameState(GameState::Playing);

    manager().LevelFail();

    EXPECT_EQ(manager().CurrentState(), GameState::GameOver);
    EXPECT_EQ(*fail, GetParam().failRaised);
    EXPECT_EQ(*retry, GetParam().retryRaised);
}

INSTANTIATE_TEST_SUITE_P(LosePanel, LevelFailTest,
                         ::testing::Values(FailCase{true, 1, 0}, FailCase{false, 0, 1}),
                         [](const auto& param) { return param.param.showLosePanel ? "Shown" : "Hidden"; });

class TwoManagersTest : public FlowFixture {};

TEST_F(TwoManagersTest, TheSecondManagerKeepsTheFirstAsInstanceButStillListens) {
    Load({Manager("First"), Manager("Second")});
    int* started = Count("TrackStarted");
    EXPECT_EQ(manager().gameObject().name(), "First");

    // The managers share one state variable, so a single change reaches both and each raises
    // TrackStarted once.
    manager().ChangeGameState(GameState::Playing);
    EXPECT_EQ(*started, 2); // both managers heard the state channel

    // The second manager is still alive afterwards, yet it does not take over as the instance.
    world().Destroy(&manager().gameObject());
    test().Step();
    EXPECT_EQ(GameManager::Instance(), nullptr); // a destroyed manager counts as none
}

} // namespace
} // namespace game::testing
