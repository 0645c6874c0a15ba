#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"

#include "app/EndOfLevelBanner.h"
#include "app/GameSession.h"
#include "app/PowerChoiceStandIn.h"

namespace {

const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

std::unique_ptr<app::GameSession> LoadYard(const std::string& timeline) {
    app::SimulationOptions options;
    options.content = kYard;
    if (!timeline.empty()) {
        options.input = kYard + "/input/" + timeline;
    }
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

TEST(WindowShell, TheBannerStaysEmptyDuringPlayAndSaysTheLevelWasWon) {
    auto session = LoadYard("arena-demo.json");
    ASSERT_NE(session, nullptr);
    app::EndOfLevelBanner banner(session->world());
    for (int frame = 0; frame < 300; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(banner.text(), "");
    EXPECT_FALSE(banner.panelShown());
    EXPECT_EQ(banner.outcome(), app::EndOfLevelBanner::Outcome::Playing);
    for (int frame = 0; frame < 300; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    EXPECT_NE(banner.text().find("Arena cleared!"), std::string::npos) << banner.text();
    EXPECT_TRUE(banner.panelShown());
    EXPECT_EQ(banner.outcome(), app::EndOfLevelBanner::Outcome::Won);
    EXPECT_STREQ(app::EndOfLevelBanner::Describe(banner.outcome()), "level won");
}

// A level lost with the lose panel off goes straight to a retry; the banner still says it was lost.
TEST(WindowShell, TheBannerSaysALostLevelWasLostWhetherFailedOrRetried) {
    for (const bool losePanel : {true, false}) {
        auto session = LoadYard("");
        ASSERT_NE(session, nullptr);
        app::EndOfLevelBanner banner(session->world());
        game::GameManager::Instance()->shouldShowLosePanel = losePanel;
        game::GameManager::Instance()->LevelFail();
        EXPECT_EQ(banner.outcome(), app::EndOfLevelBanner::Outcome::Lost) << losePanel;
        EXPECT_NE(banner.text().find("You fell."), std::string::npos) << banner.text();
        EXPECT_TRUE(banner.panelShown());
    }
}

TEST(WindowShell, WithoutPowerCardsALevelUpsChoiceClosesAtOnceAndThePlayerCanBeHurtAgain) {
    auto session = LoadYard("");
    ASSERT_NE(session, nullptr);
    app::PowerChoiceStandIn standIn;
    int closed = 0;
    game::PlayerLevelSystem::OnEndChoosePower.Add(&closed, [&closed] { ++closed; });
    // The start grant levels the player up after a second; the choice opens half a second later.
    for (int frame = 0; frame < 120; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    game::PlayerLevelSystem::OnEndChoosePower.Remove(&closed);
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(closed, 1);
    const int health = player->currentHealth;
    player->Damage(5, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(player->currentHealth, health - 5) << "the level-up's invulnerability should have ended";
}

} // namespace
