/*
 * Steps a loaded game session frame by frame and checks what is reported around the play: the
 * state label, the won or lost tally and the cards of a level-up. The session, the game's
 * singletons and the open cards are shared state, so each test loads its own session first and
 * builds its outcome tracker, where it needs one, before the frames or calls that end the level.
 * Some changes are expected within the call that causes them, others only after one more step.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"
#include "game/ui/hud/PowerLoader.h"
#include "game/ui/shell/PauseMangerBehaviour.h"

#include "app/GameSession.h"
#include "app/LevelOutcome.h"
#include "app/PowerChoiceAnswer.h"
#include "app/StateLabel.h"

namespace {

const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

// Returns null after recording a failure if loading fails, so callers must assert on the result
// before using it; a fatal assertion cannot be used here because the function returns a value.
// With the default choose, a level-up's cards stay open until the test answers them.
std::unique_ptr<app::GameSession> LoadYard(const std::string& timeline, const std::string& choose = "") {
    app::SimulationOptions options;
    options.content = kYard;
    options.choose = choose;
    if (!timeline.empty()) {
        options.input = kYard + "/input/" + timeline;
    }
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

// The title names what is on screen: the pause menu is "Paused" over a level in play, a level-up's
// cards are a choice, not a pause.
TEST(WindowShell, TheStateLabelNamesWhatIsOnScreen) {
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    // Keeps the cards on screen, so the test itself can look at the label and then pick.
    options.choose = "none";
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    ASSERT_NE(session, nullptr) << err.str();
    engine::World& world = session->world();
    // Always passes Playing as the outcome, so any change in the text comes from the world alone.
    const auto label = [&] {
        return std::string(app::StateLabel(world, app::LevelOutcome::Outcome::Playing));
    };
    // Stops at the first open card, or after 150 frames (2.5 s), so a choice that never opens
    // fails the assertion below instead of looping forever.
    for (int frame = 0; frame < 150 && app::PowerChoiceAnswer::OpenCards().empty(); ++frame) {
        session->Step(1.0f / 60.0f);
    }
    ASSERT_FALSE(app::PowerChoiceAnswer::OpenCards().empty());
    EXPECT_EQ(label(), "Choosing a power");
    app::PowerChoiceAnswer::OpenCards().front()->SelectChoice();
    session->Step(1.0f / 60.0f);
    EXPECT_EQ(label(), "Playing");
    auto* pause = world.FindObjectOfType<game::PauseMangerBehaviour>();
    pause->ClickedPauseButton();
    EXPECT_EQ(label(), "Paused");
    pause->ClickedPauseButton();
    EXPECT_EQ(label(), "Playing");
    // The world is still in play here: the outcome passed in takes precedence over it.
    EXPECT_EQ(std::string(app::StateLabel(world, app::LevelOutcome::Outcome::Lost)), "level lost");
}

TEST(WindowShell, TheOutcomeSaysTheLevelWasWonAndGoesBackToPlayingWhenTheNextAttemptStarts) {
    // Cards are answered with the first one, since an open choice would hold the game paused.
    auto session = LoadYard("arena-demo.json", "first");
    ASSERT_NE(session, nullptr);
    app::LevelOutcome outcome;
    // 300 frames are 5 s, and the yard's third north grunt spawns only after about 7.5 s, so the
    // level cannot be won yet; the next 300 frames reach 10 s.
    for (int frame = 0; frame < 300; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(outcome.outcome(), app::LevelOutcome::Outcome::Playing);
    for (int frame = 0; frame < 300; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(outcome.outcome(), app::LevelOutcome::Outcome::Won);
    EXPECT_STREQ(app::LevelOutcome::Describe(outcome.outcome()), "level won");
    EXPECT_EQ(outcome.wins(), 1);
    // No frame is stepped: starting play resets the outcome at once but keeps the count of wins.
    game::GameManager::Instance()->StartGameplay();
    EXPECT_EQ(outcome.outcome(), app::LevelOutcome::Outcome::Playing);
    EXPECT_EQ(outcome.wins(), 1);
}

// A level lost with the lose panel off goes straight to a retry; it still counts as lost.
TEST(WindowShell, TheOutcomeSaysALostLevelWasLostWhetherFailedOrRetried) {
    for (const bool losePanel : {true, false}) {
        // A fresh session and tracker for each pass, so one loss is expected both times.
        auto session = LoadYard("");
        ASSERT_NE(session, nullptr);
        app::LevelOutcome outcome;
        game::GameManager::Instance()->shouldShowLosePanel = losePanel;
        game::GameManager::Instance()->LevelFail();
        EXPECT_EQ(outcome.outcome(), app::LevelOutcome::Outcome::Lost) << losePanel;
        EXPECT_EQ(outcome.losses(), 1) << losePanel;
        EXPECT_STREQ(app::LevelOutcome::Describe(outcome.outcome()), "level lost");
    }
}

TEST(WindowShell, ALevelUpOffersCardsUntilOneIsTakenThenThePlayerCanBeHurtAgain) {
    auto session = LoadYard("");
    ASSERT_NE(session, nullptr);
    // The start grant levels the player up after a second; the choice opens half a second later.
    for (int frame = 0; frame < 120; ++frame) {
        // The grant comes at frame 61 and the cards about 30 frames later, so 120 frames leave
        // some 29 to spare.
        session->Step(1.0f / 60.0f);
    }
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    const std::vector<game::PowerLoader*> cards = app::PowerChoiceAnswer::OpenCards();
    ASSERT_FALSE(cards.empty()) << "nobody has answered: the cards wait";
    EXPECT_EQ(game::GameManager::Instance()->CurrentState(), game::GameState::Paused);
    const int health = player->currentHealth;
    // Copied before choosing, to compare with the power the player ends up holding.
    const std::string offered = cards.front()->currentPowerLoaded->powerName;
    app::PowerChoiceAnswer::Choose(0);
    EXPECT_EQ(game::GameManager::Instance()->CurrentState(), game::GameState::Playing);
    ASSERT_EQ(player->activePowers.size(), 1u);
    EXPECT_EQ(player->activePowers[0]->powerName, offered);
    // Dealt before any further step, so the invulnerability must end with the choice itself.
    player->Damage(5, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(player->currentHealth, health - 5) << "the level-up's invulnerability should have ended";
    session->Step(1.0f / 60.0f);
    EXPECT_TRUE(app::PowerChoiceAnswer::OpenCards().empty());
}

} // namespace
