/*
 * Checks the clock that game code reads through the static Time calls. Each test makes a
 * TestWorld, changes the clock's settings, steps the world and reads the clock back. The order
 * matters: settings go in after the world is made, because a new world starts with the default
 * scale and fixed step.
 */
#include "engine/core/Time.h"

#include <ostream>

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using engine::Time;

struct FrameCase {
    const char* label;
    float frame;     // unscaled seconds handed to the world
    float timeScale; // as set by the game
    float maximum;   // longest frame; 0 keeps the default
    float expectedUnscaled;
    float expectedScaled;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.label;
}

class TimeFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TimeFrameTest, ScalesAndCapsTheFrameTime) {
    const FrameCase c = GetParam();
    test::TestWorld tw(c.frame);
    Time::setTimeScale(c.timeScale);
    if (c.maximum > 0.0f) {
        Time::setMaximumDeltaTime(c.maximum);
    }

    tw.Step(4);

    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expectedUnscaled);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedScaled);
    // The totals add up frames already capped: four frames of 2 s end near 1.333 s, not at 8 s.
    EXPECT_NEAR(Time::unscaledTime(), 4.0 * c.expectedUnscaled, 1e-5);
    EXPECT_NEAR(Time::time(), 4.0 * c.expectedScaled, 1e-5);
    EXPECT_EQ(Time::frameCount(), 4);
}

// CapBeforeScale pins the order: 2 s is capped to 0.333 s and then halved to 0.167 s, while
// scaling first would leave 1 s to be capped to 0.333 s.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeFrameTest,
    ::testing::Values(FrameCase{"Plain", 0.02f, 1.0f, 0.0f, 0.02f, 0.02f},
                      FrameCase{"HalfSpeed", 0.02f, 0.5f, 0.0f, 0.02f, 0.01f},
                      FrameCase{"Paused", 0.02f, 0.0f, 0.0f, 0.02f, 0.0f},
                      FrameCase{"NegativeScaleIsPaused", 0.02f, -3.0f, 0.0f, 0.02f, 0.0f},
                      FrameCase{"HitchIsCapped", 2.0f, 1.0f, 0.0f, 0.3333333f, 0.3333333f},
                      FrameCase{"CapBeforeScale", 2.0f, 0.5f, 0.0f, 0.3333333f, 0.16666665f},
                      FrameCase{"OwnCap", 0.5f, 1.0f, 0.1f, 0.1f, 0.1f},
                      FrameCase{"NegativeFrameIsNothing", -0.5f, 1.0f, 0.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.label); });

TEST(Time, ANewWorldStartsTheClockAfresh) {
    {
        test::TestWorld first;
        Time::setTimeScale(0.25f);
        Time::setFixedDeltaTime(0.05f);
        first.Step(10);
    }
    test::TestWorld second;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Time, StepSecondsStepsWholeFramesUntilTheTimeHasPassed) {
    struct Case {
        float dt;
        float seconds;
        int frames;
    };
    // A new frame starts while the time is still short: 0.3 s frames stand at 0.3 s after one and
    // 0.6 s after two, so 0.5 s takes 2. Rounding must not add a 61st or an 8th frame.
    for (const Case c :
         {Case{1.0f / 60.0f, 1.0f, 60}, Case{0.1f, 0.7f, 7}, Case{0.3f, 0.5f, 2}, Case{0.02f, 0.0f, 0}}) {
        test::TestWorld tw(c.dt);
        Time::setTimeScale(0.0f); // unscaled time still runs
        tw.StepSeconds(c.seconds);
        EXPECT_EQ(tw.frame(), c.frames) << "dt " << c.dt << ", " << c.seconds << " s";
    }
}

} // namespace
