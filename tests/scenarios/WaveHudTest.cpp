// The HUD of the shipped content follows a level's waves and its elite: the wave and the enemies
// left in it, a banner as each wave starts, the edges of the screen toward the source of a hit,
// and the elite's own health bar while it lives.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/hud/HitDirectionUI.h"

#include "app/GameSession.h"
#include "tests/support/EventLog.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class WaveHudTest : public ::testing::Test {
protected:
    // The level with the first card taken, stepped until its first wave has started.
    void Start(int level) {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = level;
        options.choose = "first";
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        for (int frame = 0; frame < 30 * 60 && !log.Has("waveStart"); ++frame) {
            session->Step(kDt);
        }
        ASSERT_TRUE(log.Has("waveStart"));
    }
    std::string Label(const std::string& path) {
        const engine::SceneObject* object = session->world().Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(missing " + path + ")";
    }
    float Alpha(const std::string& path) {
        return session->world().Find(path)->GetComponent<engine::CanvasGroup>()->alpha;
    }
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            session->Step(kDt);
        }
    }

    test::EventLog log;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(WaveHudTest, TheWaveItsEnemiesLeftAndABannerThatFades) {
    ASSERT_NO_FATAL_FAILURE(Start(1)); // Stone Court: two waves
    session->Step(kDt);
    EXPECT_EQ(Label("HUD/Wave Info/Wave Label"), "Wave 1/2");
    const int placedAndSpawned = log.Named("waveStart")[0].fields["enemies"].get<int>() + 3; // and its guards
    EXPECT_EQ(Label("HUD/Wave Info/Enemies Label"), std::to_string(placedAndSpawned) + " enemies left");
    EXPECT_EQ(Label("HUD/Wave Banner/Text"), "Wave 1/2");
    EXPECT_EQ(Alpha("HUD/Wave Banner"), 1.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(Alpha("HUD/Wave Banner"), 0.0f);
}

TEST_F(WaveHudTest, TheElitesBarShowsItsTitleAndHealthWhileItLives) {
    ASSERT_NO_FATAL_FAILURE(Start(8)); // the Warden's Keep
    EXPECT_EQ(Alpha("HUD/Boss Bar"), 0.0f);
    engine::World& world = session->world();
    const engine::SceneObject* warden = world.FindTemplate("Warden");
    ASSERT_NE(warden, nullptr);
    game::EnemyBase* boss =
        world.Instantiate(*warden->GetComponent<game::EnemyBase>(), engine::Vec3(0, 0, 10));
    StepSeconds(0.6f); // it registers half a second after its first frame
    EXPECT_EQ(Alpha("HUD/Boss Bar"), 1.0f);
    EXPECT_EQ(Label("HUD/Boss Bar/Title"), "The Warden");
    boss->Damage(boss->maxHealth / 2);
    session->Step(kDt);
    EXPECT_NEAR(world.Find("HUD/Boss Bar/Track/Fill")->GetComponent<engine::Image>()->fillAmount, 0.5f,
                0.01f);
    boss->Damage(boss->maxHealth);
    session->Step(kDt);
    EXPECT_EQ(Alpha("HUD/Boss Bar"), 0.0f);
}

TEST_F(WaveHudTest, AHitLightsTheEdgesTowardItsSource) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    // A blow from the east, travelling west.
    player->Damage(1, engine::Vec3(-1, 0, 0));
    session->Step(kDt);
    const auto alpha = [&](const char* edge) {
        return session->world()
            .Find(std::string("HUD/Hit Edges/") + edge)
            ->GetComponent<engine::Image>()
            ->color.a;
    };
    EXPECT_GT(alpha("Right"), 0.5f);
    EXPECT_EQ(alpha("Left"), 0.0f);
    EXPECT_LT(alpha("Top") + alpha("Bottom"), 0.05f);
    StepSeconds(1.0f);
    EXPECT_EQ(alpha("Right"), 0.0f);
}

struct EdgeCase {
    const char* name;
    engine::Vec3 toward; // from the player to the source, on the ground
    float top, bottom, left, right;
};

class EdgeWeightsTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeWeightsTest, TheEdgesFacingTheSourceLightUp) {
    const EdgeCase& c = GetParam();
    // The shipped camera looks north: the screen's right is east, its up is north.
    const auto w = game::HitDirectionUI::EdgeWeights(c.toward, {1, 0, 0}, {0, -0.9f, 0.4f});
    EXPECT_NEAR(w[0], c.top, 1e-3f);
    EXPECT_NEAR(w[1], c.bottom, 1e-3f);
    EXPECT_NEAR(w[2], c.left, 1e-3f);
    EXPECT_NEAR(w[3], c.right, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sources, EdgeWeightsTest,
                         ::testing::Values(EdgeCase{"North", {0, 0, 5}, 1, 0, 0, 0},
                                           EdgeCase{"East", {3, 0, 0}, 0, 0, 0, 1},
                                           EdgeCase{"SouthWestAndAbove", {-1, 2, -1}, 0, 0.7071f, 0.7071f, 0},
                                           EdgeCase{"NowhereOnTheGround", {0, 1, 0}, 0, 0, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
