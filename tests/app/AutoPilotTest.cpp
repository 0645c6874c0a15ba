// The bot's fingers on the shipped arena: what it presses, pulls and lets go, polled directly so the
// world stays as the case puts it (the bot only reads it).
#include "app/AutoPilot.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/Navigation.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerLevelSystem.h"

#include "app/GameSession.h"

namespace {

using engine::TouchEvent;
using engine::Vec2;
using engine::Vec3;
using Kind = engine::TouchEvent::Kind;

class AutoPilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = 1; // the arena with the guards the cases aim at
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        session->Step(options.dt); // the level controller's first frame starts play
        stick = world().FindObjectOfType<engine::Joystick>();
        ASSERT_NE(stick, nullptr);
    }

    engine::World& world() { return session->world(); }
    Vec3 PositionOf(const std::string& path) { return world().Find(path)->transform().position(); }
    void PutPlayerAt(const Vec3& at) { world().Find("Level 1/Player")->transform().setPosition(at); }

    // Polls once a frame's worth until the bot has given `count` events, or `limit` polls pass.
    std::vector<TouchEvent> Poll(app::AutoPilot& bot, std::size_t count, int limit = 30) {
        std::vector<TouchEvent> events;
        for (int i = 0; i < limit && events.size() < count; ++i) {
            bot.Poll(events);
        }
        return events;
    }

    // Where a release at `knob` sends the player: the slingshot dashes away from the pull.
    Vec3 DashDirection(const Vec2& knob) const {
        const Vec2 pull = knob - stick->screenCenter();
        return glm::normalize(Vec3(-pull.x, 0.0f, -pull.y));
    }

    std::unique_ptr<app::GameSession> session;
    engine::Joystick* stick = nullptr;
};

TEST_F(AutoPilotTest, PressesPullsAwayFromTheNearestEnemyAndLetsGo) {
    app::AutoPilot bot(world());
    const auto events = Poll(bot, 3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Press);
    EXPECT_EQ(events[0].position, stick->screenCenter());
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_EQ(events[2].kind, Kind::Release);
    EXPECT_EQ(events[2].position, events[1].position);

    // The player starts south of the nearest guard: the dash goes straight at it.
    const Vec3 player = PositionOf("Level 1/Player");
    const Vec3 guard = PositionOf("Level 1/Melee Guard North");
    const Vec3 toGuard = glm::normalize(Vec3(guard.x - player.x, 0.0f, guard.z - player.z));
    EXPECT_GT(glm::dot(DashDirection(events[1].position), toGuard), 0.99f);
    EXPECT_EQ(bot.shots(), 1);
}

TEST_F(AutoPilotTest, StandingOnAnEnemyItDashesOutWhereTheFloorIsOpen) {
    // A dash cut short by a wall can end right on top of its target: there is no direction to it.
    const Vec3 guard = PositionOf("Level 1/Melee Guard North");
    PutPlayerAt(guard);
    app::AutoPilot bot(world());
    const auto events = Poll(bot, 3);
    ASSERT_EQ(events.size(), 3u);
    ASSERT_EQ(events[1].kind, Kind::Move);
    const Vec2 pull = events[1].position - stick->screenCenter();
    EXPECT_GT(glm::length(pull), 0.5f * stick->screenRadius());
    const Vec3 out = DashDirection(events[1].position);
    EXPECT_FALSE(engine::Navigation::Raycast(guard, guard + out * 5.0f).blocked);
    EXPECT_EQ(bot.shots(), 1);
}

TEST_F(AutoPilotTest, IdleNeverTouches) {
    app::AutoPilot bot(world(), app::AutoPilot::Mode::Idle);
    EXPECT_TRUE(Poll(bot, 1, 120).empty());
    EXPECT_EQ(bot.shots(), 0);
}

// The player without aim: the same press, pull and release as the bot, but any way and any length,
// drawn from the seed, whatever stands where.
TEST_F(AutoPilotTest, RandomDragsEveryWayAtTheBotsPace) {
    const auto pulls = [this](std::uint64_t seed) {
        app::AutoPilot bot(world(), app::AutoPilot::Mode::Random, app::BotImprecision::Perfect(), seed);
        std::vector<Vec2> knobs;
        std::vector<TouchEvent> events;
        for (int poll = 0; poll < 400 && bot.shots() < 40; ++poll) {
            events.clear();
            bot.Poll(events);
            for (const TouchEvent& e : events) {
                if (e.kind == Kind::Move) {
                    knobs.push_back(e.position - stick->screenCenter());
                }
            }
        }
        EXPECT_EQ(bot.shots(), static_cast<int>(knobs.size()));
        return knobs;
    };
    const std::vector<Vec2> knobs = pulls(7);
    ASSERT_EQ(knobs.size(), 40u) << "a dash at every chance, as the bot takes them";
    bool quadrants[4] = {};
    for (const Vec2& knob : knobs) {
        const float share = glm::length(knob) / stick->screenRadius();
        EXPECT_GE(share, 0.25f - 1e-4f);
        EXPECT_LE(share, 1.0f + 1e-4f);
        quadrants[(knob.x >= 0.0f ? 0 : 1) + (knob.y >= 0.0f ? 0 : 2)] = true;
    }
    EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]) << "every way, not at an enemy";
    EXPECT_EQ(pulls(7), knobs) << "a seed makes the same drags";
    EXPECT_NE(pulls(8), knobs);
}

class AutoPilotChoiceTest : public AutoPilotTest,
                            public ::testing::WithParamInterface<app::AutoPilot::Mode> {};

TEST_P(AutoPilotChoiceTest, AnswersEachPowerChoiceOnceAtTheNextPoll) {
    app::AutoPilot bot(world(), GetParam());
    int answers = 0;
    game::PlayerLevelSystem::OnEndChoosePower.Add(this, [&answers] { ++answers; });
    std::vector<TouchEvent> ignored;
    bot.Poll(ignored);
    EXPECT_EQ(answers, 0);
    game::PlayerLevelSystem::OnBeginChoosePower.Raise();
    EXPECT_EQ(answers, 0);
    bot.Poll(ignored);
    EXPECT_EQ(answers, 1);
    bot.Poll(ignored);
    EXPECT_EQ(answers, 1);
    game::PlayerLevelSystem::OnEndChoosePower.Remove(this);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoPilotChoiceTest,
                         ::testing::Values(app::AutoPilot::Mode::Play, app::AutoPilot::Mode::Idle,
                                           app::AutoPilot::Mode::Random),
                         [](const auto& param) {
                             switch (param.param) {
                             case app::AutoPilot::Mode::Play:
                                 return std::string("Play");
                             case app::AutoPilot::Mode::Idle:
                                 return std::string("Idle");
                             case app::AutoPilot::Mode::Random:
                                 break;
                             }
                             return std::string("Random");
                         });

} // namespace
