/*
 * Drives a single particle effect frame by frame and checks how many particles it emits, how they
 * age and what the control calls do. Play only arms the effect: the burst and the steady rate come
 * out in the following world steps, while Emit adds particles at once. Most tests take one step
 * first, then start the effect and count frames of 1/64 s. Two numbers are told apart throughout:
 * particles() holds those alive, particleCount() counts those emitted.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/effects/ParticleEffect.h"

#include "tests/engine/effects/ParticleTestEmitter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleEffect;

// A power of two, so that rates and durations add up to whole particles without rounding.
constexpr float kDt = 1.0f / 64.0f;

struct EmissionCase {
    const char* name;
    int burst;
    // Particles per second: 32 gives half a particle in each 1/64 s frame.
    float rate;
    // Seconds of emission after Play; with 0 it goes on until Stop.
    float duration;
    int maxParticles;
    // Steps taken after Play, not counting the one before it.
    int frames;
    long long alive;
    bool playing;
};

class ParticleEmissionTest : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmissionTest, BurstsOnPlayThenEmitsAtTheRateUntilTheDurationOrTheCap) {
    const EmissionCase& c = GetParam();
    test::TestWorld world(kDt);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [&](ParticleEffect& e) {
        test::PlainSettings(e);
        e.burstCount = c.burst;
        e.rateOverTime = c.rate;
        e.duration = c.duration;
        e.maxParticles = c.maxParticles;
    });
    world.Step();
    ASSERT_TRUE(fx->particles().empty()) << "nothing before Play";

    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(fx->particles().empty()) << "the burst waits for the effect's next update";
    world.Step(c.frames);
    EXPECT_EQ(static_cast<long long>(fx->particles().size()), c.alive);
    // Both numbers are compared with the same value, so a row works only as long as none of its
    // particles has died. Particles refused by the cap do not count as emitted.
    EXPECT_EQ(fx->particleCount(), c.alive);
    EXPECT_EQ(fx->isPlaying(), c.playing);
}

// In OneFrameShortOfTheDuration 31 half particles make 15 whole ones, and with the burst of 5 that
// is 20. RateBeyondTheCapIsDropped would reach 10 + 30 = 40 but stays at 16, and a full effect
// still counts as playing.
INSTANTIATE_TEST_SUITE_P(
    Timeline, ParticleEmissionTest,
    ::testing::Values(
        // Half a particle per frame: the rate is honoured across frames, not rounded per frame.
        EmissionCase{"BurstThenHalfAParticlePerFrame", 5, 32.0f, 0.0f, 1000, 1, 5, true},
        EmissionCase{"SecondFrameCompletesAParticle", 5, 32.0f, 0.0f, 1000, 2, 6, true},
        EmissionCase{"LoopsUntilStopped", 0, 32.0f, 0.0f, 1000, 128, 64, true},
        // 0.5 s at 32/s is 16 particles after the burst, and then it stops by itself.
        EmissionCase{"StopsAtTheDuration", 5, 32.0f, 0.5f, 1000, 32, 21, false},
        EmissionCase{"NothingMoreAfterTheDuration", 5, 32.0f, 0.5f, 1000, 96, 21, false},
        EmissionCase{"OneFrameShortOfTheDuration", 5, 32.0f, 0.5f, 1000, 31, 20, true},
        // 16.5 frames at one a frame: the last frame emits for its first half only.
        EmissionCase{"TheLastFrameEmitsOnlyTheRestOfTheDuration", 0, 64.0f, 33.0f / 128.0f, 1000, 20, 16,
                     false},
        EmissionCase{"BurstBeyondTheCapIsCut", 50, 0.0f, 0.0f, 20, 1, 20, true},
        EmissionCase{"RateBeyondTheCapIsDropped", 10, 64.0f, 0.0f, 16, 30, 16, true}),
    [](const ::testing::TestParamInfo<EmissionCase>& param) { return std::string(param.param.name); });

struct AgeCase {
    int frames; // of 1/64 s; the particle lives 1 s
    float size;
    engine::Color color;
};

TEST(ParticleLifetimeTest, SizeAndColourBlendByAgeAndTheParticleGoesAtItsLifetime) {
    test::TestWorld world(kDt);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [](ParticleEffect& e) {
        test::PlainSettings(e);
        e.startLifetime = 1.0f;
        e.startSize = 2.0f;
        e.endSize = 0.4f;
        e.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
        e.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    });
    world.Step();
    // Emitted at once and outside a step, so the particle can be looked at with age 0.
    fx->Emit(1);
    ASSERT_EQ(fx->particles().size(), 1u);
    EXPECT_FLOAT_EQ(fx->particles()[0].size, 2.0f) << "born with the start size";
    EXPECT_EQ(fx->particles()[0].color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // The frames add up from row to row: 16, then 48, then 63 of the particle's 64. Size is
    // blended evenly from 2 to 0.4, so at a quarter it is 2 - 0.25 * 1.6 = 1.6.
    const AgeCase cases[] = {
        {16, 1.6f, {0.75f, 0.0f, 0.25f, 0.75f}},                         // a quarter of its life
        {32, 0.8f, {0.25f, 0.0f, 0.75f, 0.25f}},                         // three quarters
        {15, 0.425f, {1.0f / 64.0f, 0.0f, 63.0f / 64.0f, 1.0f / 64.0f}}, // one frame short of its end
    };
    for (const AgeCase& c : cases) {
        world.Step(c.frames);
        ASSERT_EQ(fx->particles().size(), 1u) << "still alive before its lifetime";
        const engine::Particle& p = fx->particles()[0];
        EXPECT_NEAR(p.size, c.size, 1e-5f) << "age " << p.age;
        EXPECT_NEAR(p.color.r, c.color.r, 1e-5f) << "age " << p.age;
        EXPECT_NEAR(p.color.b, c.color.b, 1e-5f) << "age " << p.age;
        EXPECT_NEAR(p.color.a, c.color.a, 1e-5f) << "age " << p.age;
    }
    // The 64th frame brings the age to exactly 1 s, because sums of 1/64 carry no rounding.
    // Reaching the lifetime is enough, it need not be passed.
    world.Step();
    EXPECT_TRUE(fx->particles().empty()) << "gone once its age reaches its lifetime";
    EXPECT_EQ(fx->particleCount(), 1) << "the count is of particles emitted, not alive";
}

TEST(ParticleLifetimeTest, AColourGradientReplacesTheStartAndEndColours) {
    test::TestWorld world(kDt);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [](ParticleEffect& e) {
        test::PlainSettings(e);
        e.startLifetime = 1.0f;
        // Both keys have full alpha, while the start and end colours may fade, so alpha shows
        // which of the two is in use.
        e.colorOverLifetime.SetKeys({{0.0f, {0.0f, 1.0f, 0.0f, 1.0f}}, {0.5f, {0.0f, 0.0f, 0.0f, 1.0f}}});
    });
    world.Step();
    fx->Emit(1);
    EXPECT_EQ(fx->particles()[0].color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // Age 0.25 lies halfway between the keys at 0 and 0.5, so green is halfway down.
    world.Step(16);
    EXPECT_NEAR(fx->particles()[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(fx->particles()[0].color.a, 1.0f, 1e-5f) << "not the start/end colours' fade";
    // Age 0.75 is past the last key, whose colour is held.
    world.Step(32);
    EXPECT_NEAR(fx->particles()[0].color.g, 0.0f, 1e-5f);
}

TEST(ParticleControlTest, StopLeavesParticlesToFadeClearRemovesThemAndInactiveEffectsEmitNothing) {
    test::TestWorld world(kDt);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [](ParticleEffect& e) {
        test::PlainSettings(e);
        e.startLifetime = 0.5f;
        e.burstCount = 8;
        e.rateOverTime = 64.0f;
    });
    world.Step();
    fx->Play();
    world.Step();
    ASSERT_EQ(fx->particles().size(), 9u); // the burst and one particle of the rate

    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    // The nine were born in the step before and had age 0 at its end, so 16 frames make 0.25 s.
    // The next 16 bring them all to their 0.5 s lifetime together.
    world.Step(16);
    EXPECT_EQ(fx->particles().size(), 9u) << "no more emitted, none taken away";
    EXPECT_NEAR(fx->particles()[0].age, 0.25f, 1e-5f) << "the ones out keep ageing";
    world.Step(16);
    EXPECT_TRUE(fx->particles().empty()) << "faded out at their lifetime";

    fx->Play();
    world.Step();
    ASSERT_FALSE(fx->particles().empty());
    fx->Clear();
    EXPECT_TRUE(fx->particles().empty());
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isPlaying()) << "Clear does not stop emission";
    // One frame gives one particle of the rate. The burst belongs to Play and does not come again
    // after Clear.
    world.Step();
    EXPECT_EQ(fx->particles().size(), 1u);

    fx->Stop();
    fx->Clear();
    // No step lies between Play and Stop, so the burst is still waiting when the effect is
    // stopped.
    fx->Play();
    fx->Stop();
    world.Step();
    EXPECT_TRUE(fx->particles().empty()) << "a Stop in the frame of Play cancels its burst";

    fx->Emit(3);
    EXPECT_EQ(fx->particles().size(), 3u) << "Emit needs no Play";
    fx->Clear();
    fx->setEnabled(false);
    fx->Emit(3);
    EXPECT_TRUE(fx->particles().empty()) << "disabled";
    // Each switch is turned back on before the next check, so that only one reason at a time can
    // hold the particles back.
    fx->setEnabled(true);
    fx->gameObject().SetActive(false);
    fx->Emit(3);
    EXPECT_TRUE(fx->particles().empty()) << "inactive object";
    fx->gameObject().SetActive(true);
    fx->Emit(-2);
    EXPECT_TRUE(fx->particles().empty()) << "a negative count emits nothing";
}

TEST(ParticleTimeTest, ParticlesRunOnScaledTimeAndAZeroScaleFreezesThem) {
    test::TestWorld world(kDt);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [](ParticleEffect& e) {
        test::PlainSettings(e);
        e.startLifetime = 1.0f;
        e.startVelocity = {0.0f, 0.0f, 2.0f};
        e.rateOverTime = 32.0f;
    });
    world.Step();
    fx->Play();
    // Added by hand before any step, so it is the oldest and stays at the front of the list. With
    // 32 per second over 0.25 s, eight more make the nine expected below.
    fx->Emit(1);
    world.Step(16);
    // A copy, so it keeps the values from before the freeze while the effect goes on changing its
    // own.
    const engine::Particle first = fx->particles().front();
    const std::size_t alive = fx->particles().size();
    EXPECT_NEAR(first.position.z, 0.5f, 1e-5f); // 0.25 s at 2 m/s
    EXPECT_EQ(alive, 9u);

    engine::Time::setTimeScale(0.0f);
    world.Step(64);
    EXPECT_EQ(fx->particles().size(), alive) << "no emission while time stands";
    // Compared exactly: a frame of zero length must change nothing at all.
    EXPECT_EQ(fx->particles().front().position, first.position);
    EXPECT_EQ(fx->particles().front().age, first.age);

    engine::Time::setTimeScale(0.5f);
    // 16 frames at half speed are 0.125 s: the age goes from 0.25 to 0.375, the particle moves
    // 0.25 further, and the rate adds 4.
    world.Step(16);
    EXPECT_NEAR(fx->particles().front().age, 0.375f, 1e-5f) << "half speed";
    EXPECT_NEAR(fx->particles().front().position.z, 0.75f, 1e-5f);
    EXPECT_EQ(fx->particles().size(), alive + 4);
    engine::Time::setTimeScale(1.0f);
}

} // namespace
