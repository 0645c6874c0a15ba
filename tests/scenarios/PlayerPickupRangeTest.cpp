// The player in the shipped content holds two spheres: its body (solid, r 0.5) and its pickup range
// (a trigger). The range is the one a magnet widens and the one death switches off; the body once
// took both by mistake, so that enemy bullets landed from 3 units away and gems kept flying to a
// dead player whose range stayed on.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"

#include "app/GameSession.h"
#include "app/PowerChoiceAnswer.h"

namespace {

const std::string kSource = SLINGDASH_SOURCE_DIR;

struct Player {
    game::PlayerController* controller = nullptr;
    engine::SphereCollider* body = nullptr;
    engine::SphereCollider* range = nullptr;
};

Player FindPlayer(engine::World& world) {
    Player player;
    engine::SceneObject* object = world.Find("Level 1/Player");
    if (object == nullptr) {
        return player;
    }
    player.controller = object->GetComponent<game::PlayerController>();
    player.range = player.controller != nullptr ? player.controller->PickupCollider() : nullptr;
    for (engine::SphereCollider* sphere : object->GetComponents<engine::SphereCollider>()) {
        if (sphere != player.range) {
            player.body = sphere;
        }
    }
    return player;
}

std::unique_ptr<app::GameSession> Load(const std::string& content, const std::string& input = "") {
    app::SimulationOptions options;
    options.content = kSource + "/" + content;
    options.level = content == "content" ? 1 : -1; // the shipped arena, past the tutorial
    options.input = input.empty() ? "" : options.content + "/" + input;
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

TEST(PlayerPickupRangeTest, AMagnetWidensTheRangeAndNotTheBodyAndDeathSwitchesTheRangeOff) {
    for (const char* content : {"content", "tests/fixtures/training-yard"}) {
        auto session = Load(content);
        ASSERT_NE(session, nullptr);
        // The shipped levels are built on the first frame; their announcement on the second starts
        // gameplay and resets the player.
        session->Step(1.0f / 60.0f);
        session->Step(1.0f / 60.0f);
        const Player player = FindPlayer(session->world());
        ASSERT_NE(player.range, nullptr) << content;
        ASSERT_NE(player.body, nullptr) << content;
        EXPECT_TRUE(player.range->isTrigger) << content;
        EXPECT_FALSE(player.body->isTrigger) << content;
        const float bodyRadius = player.body->radius();

        player.controller->SetPickupRange(10.0f, -1.0f); // what a magnet does, for good
        EXPECT_EQ(player.range->radius(), 10.0f) << content;
        EXPECT_EQ(player.body->radius(), bodyRadius) << content;

        // Into play: the start grant's choice, closed here without a card, ends the initial screen.
        for (int frame = 3; frame <= 600 && !game::GameManager::IsPlaying(); ++frame) {
            session->Step(1.0f / 60.0f);
            if (!app::PowerChoiceAnswer::OpenCards().empty()) {
                game::PlayerLevelSystem::OnEndChoosePower.Raise();
            }
        }
        ASSERT_TRUE(game::GameManager::IsPlaying()) << content;
        player.controller->Damage(player.controller->maxHealth);
        ASSERT_FALSE(player.controller->isAlive) << content;
        EXPECT_FALSE(player.range->enabled()) << content;
        EXPECT_FALSE(player.body->enabled()) << content; // the collider every dying Hittable turns off
    }
}

// The yard's sample timeline walks the player over its magnet (range 8) at frame 75.
TEST(PlayerPickupRangeTest, AMagnetPickedUpInPlayWidensTheRangeAndNotTheBody) {
    auto session = Load("tests/fixtures/training-yard", "input/demo.json");
    ASSERT_NE(session, nullptr);
    const Player player = FindPlayer(session->world());
    ASSERT_NE(player.body, nullptr);
    const float bodyRadius = player.body->radius();
    for (int frame = 1; frame <= 90; ++frame) {
        session->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(player.range->radius(), 8.0f);
    EXPECT_EQ(player.body->radius(), bodyRadius);
}

} // namespace
