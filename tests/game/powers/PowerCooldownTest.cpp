/*
 * Steps a recording power through frames of fixed length and checks how often it fires and how
 * much time it has gathered since. Each frame advances the world first and updates the power
 * second, so the update sees that frame's scaled time.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "tests/game/powers/RecordingPower.h"
#include "tests/support/TestWorld.h"

namespace {

using game::testing::RecordingPower;

// The recording power logs its calls by name, so the number of firings is the number of times this
// name appears.
int Fired(const RecordingPower& power) {
    return static_cast<int>(std::count(power.calls.begin(), power.calls.end(), "RecursiveActivation"));
}

struct CooldownCase {
    const char* name;
    float cooldown;
    float timeScale;
    int busyFrames; // frames at the start during which the power is busy with a firing
    int frames;
    int fired;
    float elapsedAfter;
};

class PowerCooldownTest : public ::testing::TestWithParam<CooldownCase> {
protected:
    // The time scale is global, so it is put back here, even after a failed check, or later tests
    // would run slowed or stopped.
    void TearDown() override { engine::Time::setTimeScale(1.0f); }
};

// Frames of a quarter second keep the sums exact.
TEST_P(PowerCooldownTest, FiresWhenScaledTimeReachesTheCooldown) {
    const CooldownCase& c = GetParam();
    test::TestWorld tw(0.25f);
    RecordingPower power;
    power.cooldown = c.cooldown;
    engine::Time::setTimeScale(c.timeScale);
    for (int frame = 0; frame < c.frames; ++frame) {
        tw.Step();
        power.busy = frame < c.busyFrames;
        power.UpdatePower();
    }
    EXPECT_EQ(Fired(power), c.fired);
    EXPECT_FLOAT_EQ(power.elapsedTime, c.elapsedAfter);
}

// With cooldown 1 the sum reaches it on frames 4 and 8, and frame 9 leaves 0.25. With 0.6 it fires
// at 0.75 on frame 3 and restarts from 0, not 0.15, so two more frames give 0.5. At half speed a
// frame adds 0.125.
INSTANTIATE_TEST_SUITE_P(
    Cooldowns, PowerCooldownTest,
    ::testing::Values(CooldownCase{"FiresOnReachingItAndStartsAgain", 1.0f, 1.0f, 0, 9, 2, 0.25f},
                      CooldownCase{"KeepsNoOvershoot", 0.6f, 1.0f, 0, 5, 1, 0.5f},
                      CooldownCase{"ZeroFiresEveryFrame", 0.0f, 1.0f, 0, 3, 3, 0.0f},
                      CooldownCase{"SlowTimeSlowsIt", 1.0f, 0.5f, 0, 9, 1, 0.125f},
                      CooldownCase{"StoppedTimeHoldsIt", 0.25f, 0.0f, 0, 6, 0, 0.0f},
                      CooldownCase{"BusyFramesDoNotCount", 1.0f, 1.0f, 3, 6, 0, 0.75f}),
    [](const ::testing::TestParamInfo<CooldownCase>& param) { return param.param.name; });

} // namespace
