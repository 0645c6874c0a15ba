/*
 * Runs the laser through its cycle frame by frame: a cooldown, a firing that picks a point and
 * sets isActive, a heating that draws two beams to that point, and a blast that records a
 * "powerFire" event. The tests find their place in the cycle by watching isActive and the number
 * of those events, then inspect the point, the beams, the mark effect and enemy health. Further
 * tests take the power again to reach its improvements and evolution, or remove it in the middle
 * of a heating. Expected frame counts rest on frames of 1/50 s.
 */
#include "game/powers/LaserEyes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"
#include "engine/render/LineRenderer.h"
#include "game/core/Timer.h"

#include "tests/game/powers/PowerFixture.h"
#include "tests/support/VectorNear.h"

namespace game::testing {
namespace {

class LaserEyesTest : public PowerFixture {
protected:
    // This first choice puts the laser in its base state, so later calls to Take in the tests
    // count from the second choice on.
    LaserEyesTest() { laser = Take<LaserEyes>("Laser"); }

    // Steps until the laser starts heating; the frames taken, or -1.
    int StepUntilFiring(int limit = 400) {
        // Steps before it looks, so call it only while the laser is idle; during a heating it
        // would return 1 without having seen a new firing.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (laser->isActive) {
                return frame;
            }
        }
        return -1;
    }

    // Waits for one more event than there was at the call, so earlier blasts don't count. The -1
    // at the limit fails the callers' check for a result above 0.
    int StepUntilBlast(int limit = 400) {
        const std::size_t before = Events("powerFire").size();
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (Events("powerFire").size() > before) {
                return frame;
            }
        }
        return -1;
    }

    // The target point keeps the player's height, but beams and mark end at the ground height, so
    // expected end points need their y replaced.
    engine::Vec3 Ground(const engine::Vec3& p) const { return {p.x, LaserEyes::kGroundHeight, p.z}; }

    LaserEyes* laser = nullptr;
};

// Twelve firings are sampled because distance and heading are drawn at random: each must lie
// within its limits, and together they must show a spread.
TEST_F(LaserEyesTest, ThePointLiesInFrontWithinRangeAndTheBeamsRunFromTheEyesToIt) {
    ASSERT_TRUE(loaded) << report;
    ASSERT_NE(laser, nullptr);
    laser->cooldown = 0.0f;
    laser->heatDuration = 0.5f;
    std::vector<float> distances;
    std::vector<float> headings;
    for (int firing = 0; firing < 12; ++firing) {
        ASSERT_GT(StepUntilFiring(), 0);
        // Position and axes are read in the frame of the firing, before a further step can move
        // the point with the aim.
        const engine::Vec3 p = Position();
        const engine::Vec3 forward = player->transform().forward();
        const engine::Vec3 right = player->transform().right();
        distances.push_back(laser->pointDistance);
        // The firing turns the player to its chosen heading, so the forward axis gives it as an
        // angle in radians, with 0 along +z.
        headings.push_back(std::atan2(forward.x, forward.z));
        test::ExpectVecNear(laser->targetPoint, p + forward * laser->pointDistance, 1e-4f);
        Step(); // the first heating step draws the beams and places the mark
        ASSERT_EQ(laser->lines.size(), 2u);
        // Both beams start 0.8 above the player's position, one 0.1 to the right and one 0.1 to
        // the left, and meet in the same end point.
        const engine::Vec3 eyes = p + engine::Vec3(0.0f, 0.8f, 0.0f);
        const std::vector<engine::Vec3> beam0 = laser->lines[0]->positions;
        const std::vector<engine::Vec3> beam1 = laser->lines[1]->positions;
        ASSERT_EQ(beam0.size(), 2u);
        ASSERT_EQ(beam1.size(), 2u);
        test::ExpectVecNear(beam0[0], eyes + right * 0.1f, 1e-4f);
        test::ExpectVecNear(beam1[0], eyes - right * 0.1f, 1e-4f);
        test::ExpectVecNear(beam0[1], Ground(laser->targetPoint), 1e-4f);
        EXPECT_EQ(beam1[1], beam0[1]);
        test::ExpectVecNear(laser->currentExplosionFX->transform().position(), beam0[1], 1e-4f);
        EXPECT_TRUE(laser->currentExplosionFX->isPlaying());
        ASSERT_GT(StepUntilBlast(), 0);
        EXPECT_TRUE(laser->lines.empty());
    }
    const auto [shortest, longest] = std::minmax_element(distances.begin(), distances.end());
    EXPECT_GE(*shortest, 0.5f);
    EXPECT_LE(*longest, 3.0f);
    EXPECT_GT(*longest - *shortest, 0.5f); // drawn afresh each time
    const auto [leftmost, rightmost] = std::minmax_element(headings.begin(), headings.end());
    // Headings are in radians, so the twelve have to span more than about 57 degrees.
    EXPECT_GT(*rightmost - *leftmost, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "## random point "));
}

// One blast takes 7 health. Near has two colliders in it and must still end at 93; being hit once
// per collider would leave 86.
TEST_F(LaserEyesTest, TheBlastHurtsEachEnemyInRangeOnceAndNothingElse) {
    TestEnemy* near = Foe({1.5f, 0.0f, 0.0f}, "Near", true); // two colliders in the blast
    TestEnemy* alsoNear = Foe({2.0f, 0.0f, 1.0f}, "Also Near");
    TestEnemy* far = Foe({-4.5f, 0.0f, 0.0f}, "Far");
    Step();
    ASSERT_GT(StepUntilFiring(), 0);
    // Facing east comes after the firing, which picks its own heading. The point is then 0.5 to 3
    // units east of the origin, so at any drawn distance Near is at most 1.5 away from it along
    // the ground, Also Near at most about 1.8, and Far at least 5.
    Face({1.0f, 0.0f, 0.0f}); // the player aims (as created), so the point follows it east
    ASSERT_GT(StepUntilBlast(), 0);
    EXPECT_EQ(near->currentHealth, 93);
    EXPECT_EQ(alsoNear->currentHealth, 93);
    EXPECT_EQ(far->currentHealth, 100);
    EXPECT_EQ(player->currentHealth, 20); // inside the blast, but no enemy
    const nlohmann::json fire = Events("powerFire").back();
    EXPECT_EQ(fire["power"], "Laser Eyes");
    // Sorted before comparing, so the test does not depend on the order in which the blast finds
    // its enemies.
    EXPECT_EQ(Sorted(fire["hit"].get<std::vector<std::string>>()),
              (std::vector<std::string>{"Also Near", "Near"}));
    EXPECT_FALSE(laser->isActive);
    EXPECT_TRUE(player->canRotate);
}

// The distance drawn at the firing holds for the whole heating; aiming changes only the direction
// in which it is laid out.
TEST_F(LaserEyesTest, ThePointFollowsTheAimWhileAimingAndStaysWhenAimingStops) {
    ASSERT_GT(StepUntilFiring(), 0);
    const float distance = laser->pointDistance;
    EXPECT_FALSE(player->canRotate);
    Face({0.0f, 0.0f, 1.0f});
    Step();
    test::ExpectVecNear(laser->targetPoint, engine::Vec3(0.0f, 0.0f, distance), 1e-4f);
    player->aiming = false;
    Face({-1.0f, 0.0f, 0.0f});
    // Six steps in all stay well inside the 1 s heating of about 50 frames, so the beams read
    // below still exist.
    Step(5);
    test::ExpectVecNear(laser->targetPoint, engine::Vec3(0.0f, 0.0f, distance), 1e-4f);
    test::ExpectVecNear(laser->lines[0]->positions[1], engine::Vec3(0.0f, 0.1f, distance), 1e-4f);
}

// No finger has touched the level yet: the beams stay on the heading the firing chose, and so
// does the player's facing.
TEST_F(LaserEyesTest, BeforeAnyTouchThePointStaysOnTheChosenHeading) {
    player->dashType = DashType::AimOpositeDirection;    // the shipped aim: press, pull back, let go
    player->transform().setPosition({2.0f, 0.0f, 1.0f}); // away from the origin, where no heading is
    ASSERT_GT(StepUntilFiring(), 0);
    const engine::Vec3 chosen = laser->targetPoint;
    const engine::Vec3 facing = player->transform().forward();
    // 20 frames are 0.4 s of the 1 s heating: time enough for the point to drift if it followed
    // anything, with the laser still active.
    Step(20);
    ASSERT_TRUE(laser->isActive);
    test::ExpectVecNear(laser->targetPoint, chosen, 1e-4f);
    test::ExpectVecNear(player->transform().forward(), facing, 1e-4f);
}

// Frames of 1/50 s: a 2 s cooldown, then a heating of 1 s plus the frame that notices its end.
TEST_F(LaserEyesTest, TheCooldownCountsFromTheBlastAndTheHeatingPausesWithTheGame) {
    EXPECT_NEAR(StepUntilFiring(), 100, 1);
    EXPECT_NEAR(StepUntilBlast(), 51, 1);
    EXPECT_NEAR(StepUntilFiring(), 100, 1);
    Step(10);
    GameManager::Instance()->ChangeGameState(GameState::Paused);
    // 200 frames are 4 s, far more than the heating has left, so a timer that ran on while paused
    // would have fired the blast.
    Step(200);
    EXPECT_TRUE(laser->isActive);
    GameManager::Instance()->ChangeGameState(GameState::Playing);
    // 10 of the roughly 51 heating frames passed before the pause, which leaves 41.
    EXPECT_NEAR(StepUntilBlast(), 41, 1);
}

// With no heating time the blast comes one frame after the firing, and no heating step gets the
// chance to move the point to the new facing.
TEST_F(LaserEyesTest, WithoutHeatingTheBlastComesAtTheFirstAdvanceWhereTheFiringPutTheMark) {
    laser->heatDuration = 0.0f;
    ASSERT_GT(StepUntilFiring(), 0);
    const engine::Vec3 chosen = laser->targetPoint;
    Face(-player->transform().forward()); // aiming would move the point, had a heating step run
    EXPECT_EQ(StepUntilBlast(2), 1);
    const nlohmann::json point = Events("powerFire").back()["point"];
    // The event's point has the ground coordinates only, so index 1 is z, not height.
    EXPECT_NEAR(point[0].get<float>(), chosen.x, 1e-4f);
    EXPECT_NEAR(point[1].get<float>(), chosen.z, 1e-4f);
}

// The number of choices includes the one made by the fixture's constructor.
struct CooldownCase {
    int choices;
    PowerState state;
    float cooldown;
};

class LaserEyesUpgradeTest : public LaserEyesTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(LaserEyesUpgradeTest, ImprovementsReadTheTableAndTheEvolutionFixesTheCooldown) {
    // Starts at 1 for the choice already made: with 6 choices the loop takes the power five more
    // times.
    for (int choice = 1; choice < GetParam().choices; ++choice) {
        Take<LaserEyes>("Laser");
    }
    EXPECT_EQ(laser->currentPowerState, GetParam().state);
    EXPECT_FLOAT_EQ(laser->cooldown, GetParam().cooldown);
}

// Each improvement takes 0.2 s off: 5 choices are 4 improvements, so 2.0 - 0.8 = 1.2. The sixth
// choice evolves the power and sets 0.5 outright, and a seventh changes neither state nor
// cooldown.
INSTANTIATE_TEST_SUITE_P(Choices, LaserEyesUpgradeTest,
                         ::testing::Values(CooldownCase{1, PowerState::Base, 2.0f},
                                           CooldownCase{2, PowerState::Improvement, 1.8f},
                                           CooldownCase{3, PowerState::Improvement, 1.6f},
                                           CooldownCase{5, PowerState::Improvement, 1.2f},
                                           CooldownCase{6, PowerState::Evolution, 0.5f},
                                           CooldownCase{7, PowerState::Evolution, 0.5f}));

TEST_F(LaserEyesTest, TheEvolutionSwapsTheMarkAndChangesTheBeamsFromTheNextFiringOn) {
    // Kept as an address to compare with the mark after the swap; it is not followed once the
    // evolution has been taken.
    const engine::ParticleEffect* firstMark = laser->currentExplosionFX.get();
    ASSERT_NE(firstMark, nullptr);
    EXPECT_EQ(firstMark->transform().parent(), nullptr); // left in world space
    ASSERT_GT(StepUntilFiring(), 0);
    // Five choices on top of the fixture's one reach the evolution, with no step between them, so
    // the heating begun above is still under way.
    for (int choice = 0; choice < 5; ++choice) {
        Take<LaserEyes>("Laser");
    }
    ASSERT_EQ(laser->currentPowerState, PowerState::Evolution);
    ASSERT_EQ(laser->lines.size(), 2u);
    EXPECT_FLOAT_EQ(laser->lines[0]->width, 0.1f); // the heating under way keeps its beams
    ASSERT_GT(StepUntilBlast(), 0);
    EXPECT_EQ(Events("powerFire").back()["beam"], "Test Beam");

    engine::ParticleEffect* lethalMark = laser->currentExplosionFX.get();
    ASSERT_NE(lethalMark, nullptr);
    EXPECT_NE(lethalMark, firstMark);
    // An unknown key logs an error, which shows what is registered: the new mark's key must be
    // silent, and the old one must be reported since the swap removed it.
    player->TriggerEffect(LaserEyes::kLethalExplosionKey);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Missing key lethalSightExplosion"));
    player->TriggerEffect(LaserEyes::kExplosionKey);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing key laserEyeExplosion"));

    ASSERT_GT(StepUntilFiring(), 0);
    ASSERT_EQ(laser->lines.size(), 2u);
    EXPECT_FLOAT_EQ(laser->lines[0]->width, 0.2f);
    ASSERT_GT(StepUntilBlast(), 0);
    EXPECT_EQ(Events("powerFire").back()["beam"], "Test Lethal Beam");
}

TEST_F(LaserEyesTest, DestroySequenceTakesTheBeamsOfAHeatingUnderWay) {
    ASSERT_GT(StepUntilFiring(), 0);
    Step();
    // These references turn false once their objects are destroyed, so they can be tested after
    // the power and its list of lines are gone.
    const engine::Ref<engine::LineRenderer> first = laser->lines[0];
    const engine::Ref<engine::LineRenderer> second = laser->lines[1];
    const engine::Ref<Timer> heat = laser->heatTimer();
    // The sequence has to be ended before the list is cleared, as the laser pointer must not be
    // used after that.
    laser->DestroySequence();
    player->activePowers.clear();
    // 80 frames are 1.6 s, longer than the whole 1 s heating, so its end would fall within them.
    Step(80); // the heating's timer may not call back into the gone power
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Events("powerFire").empty());
}

TEST_F(LaserEyesTest, TakenAgainAfterAResetItMarksItsPointWithTheEffectItLeftBehind) {
    const engine::Ref<engine::ParticleEffect> mark = laser->currentExplosionFX;
    laser->DestroySequence();
    player->activePowers.clear(); // as the start of gameplay does, leaving the effect registered
    // The member is replaced because the old pointer went out of use with the cleared list.
    laser = Take<LaserEyes>("Laser");
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(mark);
    // The new power must adopt the very effect object left registered, not make a second one.
    EXPECT_EQ(laser->currentExplosionFX.get(), mark.get());
    ASSERT_GT(StepUntilFiring(), 0);
    EXPECT_TRUE(mark->isPlaying());
}

} // namespace
} // namespace game::testing
