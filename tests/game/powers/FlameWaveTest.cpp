/*
 * Starts flame waves by hand or by cooldown and follows them frame by frame: who is set burning
 * and when, how the ring effect grows, how waves are spaced and what upgrades change. Burning is
 * judged by the recorded burn events, counted per enemy name, so a second burn in the same wave
 * would show. A wave checks for enemies at its start and again at intervals, which is why the
 * exact number of frames stepped matters in these tests.
 */
#include "game/powers/FlameWave.h"

#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"

#include "tests/game/powers/PowerFixture.h"

namespace game::testing {
namespace {

// Frames of 0.02 s; the authored wave lasts 1 s with a range of 3.
class FlameWaveTest : public PowerFixture {
protected:
    FlameWaveTest() { wave = Take<FlameWave>("Flame"); }

    // Burn events per enemy name.
    int Burns(const std::string& name) const {
        int count = 0;
        for (const auto& burn : Events("burn")) {
            count += burn["target"] == name ? 1 : 0;
        }
        return count;
    }

    FlameWave* wave = nullptr;
};

TEST_F(FlameWaveTest, EnemiesInTheCircleBurnOncePerWaveAndLateComersAtTheNextCheck) {
    ASSERT_TRUE(loaded) << report;
    TestEnemy* inside = Foe({0, 0, 2}, "Inside");
    TestEnemy* late = Foe({0, 0, 8}, "Late");
    Foe({0, 0, 6}, "Outside");
    Step();
    wave->RecursiveActivation();
    EXPECT_EQ(Burns("Inside"), 1) << "set burning at once, by the start check";
    // Late is moved in between two checks, to about 1.4 m from the player, so it must stay unburnt
    // until the next one.
    Step(17); // 0.34 s
    late->transform().setPosition({1, 0, 1});
    EXPECT_EQ(Burns("Late"), 0);
    Step(3); // the 0.4 s check
    EXPECT_EQ(Burns("Late"), 1);
    // 60 frames in all, 1.2 s: the 1 s wave is over and the 2 s cooldown after it still runs, so a
    // second wave cannot add burns.
    Step(40);
    EXPECT_EQ(Burns("Inside"), 1) << "once per wave however many checks find it";
    EXPECT_EQ(Burns("Outside"), 0);
    EXPECT_FALSE(wave->isActive);
    EXPECT_LT(inside->currentHealth, 100) << "the burn ticks";
    const auto burns = Events("burn");
    ASSERT_FALSE(burns.empty());
    EXPECT_EQ(burns.front()["tick"], 2);
    EXPECT_EQ(burns.front()["duration"], 2.0f);
    // The burn must appear as a damage event of its own; lower health alone would not say what
    // caused it.
    bool fromBurn = false;
    for (const auto& damage : Events("damage")) {
        fromBurn = fromBurn || (damage["target"] == "Inside" && damage["source"] == "burn");
    }
    EXPECT_TRUE(fromBurn) << "burn damage names its source";
}

TEST_F(FlameWaveTest, RingGrowsToHalfTheRangeWhileTheBurnRadiusIsTheWholeRange) {
    ASSERT_TRUE(loaded) << report;
    engine::ParticleEffect* ring = wave->currentFlameFX.get();
    ASSERT_NE(ring, nullptr);
    wave->RecursiveActivation();
    EXPECT_FLOAT_EQ(ring->shapeRadius, FlameWave::kRingStart);
    Step(25);
    // 25 frames are 0.5 s, half the wave: 0.2 + 0.5 * 1.3 = 0.85. A frame adds about 0.026, so the
    // tolerance allows for being one frame early or late.
    EXPECT_NEAR(ring->shapeRadius, 0.2f + 0.5f * (1.5f - 0.2f), 0.05f);
    const long long emitted = ring->particleCount();
    Step(1);
    EXPECT_EQ(ring->particleCount(), emitted + FlameWave::kParticlesPerFrame);
    // 56 frames, 1.12 s, are past the end of the wave; the radius must rest at half the range of 3
    // and not grow on.
    Step(30);
    EXPECT_FLOAT_EQ(ring->shapeRadius, 1.5f);
}

TEST_F(FlameWaveTest, CooldownCountsFromTheEndOfAWave) {
    ASSERT_TRUE(loaded) << report;
    // 2 s of cooldown, then a 1 s wave: waves start every 3 s, 150 frames.
    std::vector<std::int64_t> starts;
    // Starts are due near frames 100, 250 and 400, so 460 leaves some slack while still ending the
    // loop if no wave comes.
    for (int frame = 1; frame <= 460 && starts.size() < 3; ++frame) {
        const bool before = wave->isActive;
        Step();
        // Only the change from idle to active is a start; the wave stays active for about 50
        // frames after it.
        if (!before && wave->isActive) {
            starts.push_back(frame);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(static_cast<double>(starts[1] - starts[0]), 150.0, 2.0);
    EXPECT_NEAR(static_cast<double>(starts[2] - starts[1]), 150.0, 2.0);
}

TEST_F(FlameWaveTest, UpgradesReadTheTablesAndTheEvolutionTheStrongerValues) {
    ASSERT_TRUE(loaded) << report;
    // This local type hides the fixture's Step(), so stepping in this test has to be written
    // PowerFixture::Step().
    struct Step {
        float range;
        float cooldown;
    };
    const std::vector<Step> expected{{3.5f, 1.9f}, {4.0f, 1.8f}, {4.5f, 1.7f}, {5.0f, 1.6f}};
    for (const Step& step : expected) {
        wave->UpgradePower();
        EXPECT_FLOAT_EQ(wave->flameRange, step.range);
        EXPECT_FLOAT_EQ(wave->cooldown, step.cooldown);
    }
    const engine::Ref<engine::ParticleEffect> flame = wave->currentFlameFX;
    // The fifth upgrade does not continue the table's steps of 0.5 and 0.1: range goes from 5 to 6
    // and cooldown from 1.6 to 1.3.
    wave->UpgradePower();
    EXPECT_EQ(wave->currentPowerState, PowerState::Evolution);
    EXPECT_FLOAT_EQ(wave->flameRange, 6.0f);
    EXPECT_FLOAT_EQ(wave->cooldown, 1.3f);
    EXPECT_EQ(wave->burnDamagePerTick, 6);
    EXPECT_FLOAT_EQ(wave->burnDuration, 6.0f);
    EXPECT_FLOAT_EQ(wave->tickDelay, 0.1f);
    EXPECT_FLOAT_EQ(wave->flameDuration, 1.0f);
    // The replaced effect is only seen to be gone after a frame has run.
    PowerFixture::Step();
    EXPECT_FALSE(flame) << "the flame effect is removed";
    EXPECT_TRUE(wave->currentFlameFX);
}

TEST_F(FlameWaveTest, ZeroLengthWaveStillChecksAtStartAndEnd) {
    ASSERT_TRUE(loaded) << report;
    wave->flameDuration = 0.0f;
    Foe({0, 0, 1}, "Near");
    PowerFixture::Step();
    wave->RecursiveActivation();
    // The start check runs inside the activation, so the burn is there before any frame has
    // passed.
    EXPECT_EQ(Burns("Near"), 1);
    PowerFixture::Step(2);
    EXPECT_FALSE(wave->isActive);
}

} // namespace
} // namespace game::testing
