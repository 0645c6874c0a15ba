/*
 * Calls the player's dash directly, without touches, and checks how far it goes, when it
 * completes, what shortens it and how charges return. The Dash() helper counts completions, which
 * tells a finished dash from one that was ignored or cut short. Times are counted in frames of
 * 0.02 s and follow from a dash of 0.4 s and a cooldown of about 2 s. Some tests change
 * process-wide state, such as the time scale, the trace sink or a static event, and put it back
 * before they end.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class PlayerMovementTest : public PlayerFixture {
protected:
    // A negative force selects the overload without a force, which behaves differently while a
    // dash is running. NaN compares false with 0 and so goes to the scaled overload, as the test
    // of undefined lengths needs.
    void Dash(const engine::Vec3& direction, float force = -1.0f) {
        auto done = [this] { ++completions; };
        if (force < 0.0f) {
            movement->Dash(direction, done);
        } else {
            movement->Dash(direction, force, done);
        }
    }
    int completions = 0;
};

TEST_F(PlayerMovementTest, AFixedDashSlidesItsFullDistanceInItsDuration) {
    Dash({0, 0, 1});
    EXPECT_TRUE(movement->isDashing);
    // The charge is spent as the dash starts, not when it completes.
    EXPECT_EQ(movement->dashesAvailable, 0);
    Step(19); // 0.4 s at 0.02 s a frame: the first step ran inside Dash
    EXPECT_NEAR(Position().z, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0); // the completion runs on the frame after the last step
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(movement->isDashing);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, AFixedDashDuringADashIsIgnored) {
    Dash({0, 0, 1});
    Dash({1, 0, 0});
    Step(30);
    // The callback of the ignored dash is dropped with it, so only one completion arrives.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_EQ(movement->dashesAvailable, 0);
}

TEST_F(PlayerMovementTest, AScaledDashCutsTheRunningOneShort) {
    movement->dashCount = movement->dashesAvailable = 2;
    Dash({0, 0, 1}, 1.0f);
    Step(5);
    const float reached = Position().z;
    Dash({0, 0, -1}, 0.4f); // 2 units back from where the first one stands
    Step(30);
    // Two dashes started but one completion: the dash that was cut short never reports.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(Position().z, reached - 2.0f, 1e-3f);
    EXPECT_EQ(movement->dashesAvailable, 0);
}

// One dash towards the wall, along +x. endX equals startX where no shortened length fits.
struct BlockedCase {
    const char* name;
    float startX;
    float distance;
    float force;
    const char* message; // "" when the dash moves
    float endX;
};

class BlockedDashTest : public PlayerMovementTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedDashTest, ShortensByHalfUnitsUntilThePathIsClear) {
    const BlockedCase& c = GetParam();
    PlaceAt({c.startX, 0, 0});
    movement->dashDistance = c.distance;
    Dash({1, 0, 0}, c.force);
    Step(30);
    // The completion arrives even when the player didn't move, so a caller waiting for it isn't
    // left hanging.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(movement->isDashing);
    EXPECT_NEAR(Position().x, c.endX, 0.05f);
    if (std::string(c.message).empty()) {
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "dash is too short!"));
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wall, BlockedDashTest,
    ::testing::Values(BlockedCase{"WallOnePointTwoAway", PlayerFixture::kWallEdge - 1.2f, 3.0f, 1.0f, "",
                                  PlayerFixture::kWallEdge - 0.2f},
                      BlockedCase{"BlockedUntilTooShort", PlayerFixture::kWallEdge - 0.1f, 5.0f, 1.0f,
                                  "dash is too short!", PlayerFixture::kWallEdge - 0.1f},
                      BlockedCase{"MaxAttempts", PlayerFixture::kWallEdge - 0.1f, 25.0f, 1.0f, "max attempts",
                                  PlayerFixture::kWallEdge - 0.1f},
                      BlockedCase{"ScaledBelowHalfAUnit", 0.0f, 5.0f, 0.09f, "dash is too short!", 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

struct UndefinedLengthCase {
    const char* name;
    float distance;
    float force;
    // The length reported in the trace event, before the wall shortens anything.
    float traced;
};

// A tuning value that makes the length meaningless (an infinite distance, a 0 / 0 force) gives a
// defined dash: NaN dashes nowhere, too far is tried from the longest dash and shortened.
TEST_F(PlayerMovementTest, ADashOfUndefinedLengthGetsADefinedOne) {
    const UndefinedLengthCase cases[] = {
        {"infinite distance", std::numeric_limits<float>::infinity(), 1.0f, 1000.0f},
        {"NaN force", 5.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"beyond any arena", 1e30f, 1.0f, 1000.0f},
    };
    for (const UndefinedLengthCase& c : cases) {
        std::vector<nlohmann::json> dashes;
        // The sink is global and writes to a local list, so it is removed below before the
        // assertions, one of which can leave the function early.
        engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
            if (event == "dash") {
                dashes.push_back(fields);
            }
        });
        PlaceAt({0, 0, 0});
        movement->dashDistance = c.distance;
        // Each pass spends the only charge, and its cooldown is longer than the 0.6 s stepped
        // here.
        movement->dashesAvailable = 1;
        Dash({1, 0, 0}, c.force);
        Step(30);
        engine::Trace::SetSink({});
        ASSERT_EQ(dashes.size(), 1u) << c.name;
        ASSERT_TRUE(dashes[0]["distance"].is_number()) << c.name << ": " << dashes[0].dump();
        EXPECT_FLOAT_EQ(dashes[0]["distance"].get<float>(), c.traced) << c.name;
        // A length of NaN or infinity that got through would show up in the position.
        EXPECT_TRUE(std::isfinite(Position().x)) << c.name;
        EXPECT_FALSE(movement->isDashing) << c.name;
    }
}

TEST_F(PlayerMovementTest, ChargesComeBackEachOnItsOwnCooldown) {
    movement->dashCount = movement->dashesAvailable = 2;
    Dash({0, 0, 1}, 0.5f);
    Step(25); // 0.5 s
    Dash({0, 0, -1}, 0.5f);
    EXPECT_EQ(movement->dashesAvailable, 0);
    // 102 frames since the first dash but only 77, or 1.54 s, since the second, so just one charge
    // may be back. The next 25 frames bring the second to 2.04 s as well.
    Step(77); // 2.04 s after the first dash
    EXPECT_EQ(movement->dashesAvailable, 1);
    Step(25);
    EXPECT_EQ(movement->dashesAvailable, 2);
}

TEST_F(PlayerMovementTest, CooldownsStandStillOutsidePlay) {
    Dash({0, 0, 1});
    GameManager::Instance()->ChangeGameState(GameState::Paused);
    // 4 s, about twice the cooldown, so a timer that ran on during the pause would have given the
    // charge back.
    Step(200);
    EXPECT_EQ(movement->dashesAvailable, 0);
    GameManager::Instance()->ChangeGameState(GameState::Playing);
    Step(110);
    EXPECT_EQ(movement->dashesAvailable, 1);
}

TEST_F(PlayerMovementTest, AddingACapacityRefillsEveryChargeAndAnnouncesIt) {
    std::vector<int> announced;
    PlayerMovement::OnChangedDashCount.Add(this, [&](int count) { announced.push_back(count); });
    Dash({0, 0, 1});
    // From 0 of 1 to 2 of 2: the spent charge is refilled along with the new one.
    movement->AddDashCount(1);
    EXPECT_EQ(movement->dashCount, 2);
    EXPECT_EQ(movement->dashesAvailable, 2);
    Step(150); // the spent charge's cooldown ends at full capacity and adds nothing
    EXPECT_EQ(movement->dashesAvailable, 2);

    movement->AddDashDamage(3);
    movement->AddDashDistance(2.0f);
    movement->ResetMovement();
    PlayerMovement::OnChangedDashCount.Remove(this);
    // One entry from the added capacity and one from the reset. The number announced is the
    // capacity, and changes of damage or distance announce nothing.
    EXPECT_EQ(announced, (std::vector<int>{2, 1}));
    EXPECT_EQ(movement->dashCount, 1);
    EXPECT_EQ(movement->dashesAvailable, 1);
    EXPECT_EQ(movement->dashDamage, 0);
    // The reset goes back to the distance the player started with, dropping the 2 units added
    // above.
    EXPECT_FLOAT_EQ(movement->dashDistance, 5.0f);
}

TEST_F(PlayerMovementTest, ASlowedTimeScaleStretchesTheDashInRealTime) {
    engine::Time::setTimeScale(0.4f);
    Step(); // the frame time now carries the slower scale
    Dash({0, 0, 1});
    // At 0.4 each frame gives the dash 0.008 s, so 45 frames come to about 0.36 s of its 0.4.
    // Seven more bring it past the end.
    Step(45); // 0.9 s of real time
    EXPECT_EQ(completions, 0);
    Step(7); // a little over 1 s: 0.4 s of dash at 0.4
    EXPECT_EQ(completions, 1);
    // The scale is global, so the tests that follow would run slowed without this.
    engine::Time::setTimeScale(1.0f);
}

} // namespace
} // namespace game::testing
