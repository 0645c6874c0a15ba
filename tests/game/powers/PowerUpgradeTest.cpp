/*
 * Pins down the upgrade rule of the base Power and the way its hooks reach subclasses. One table
 * walks a fresh power through successive choices, and another applies a single choice to a state
 * and count set by hand. The hook tests then check that the base versions change nothing, using
 * PlainPower, and that calls through a base reference arrive in order, using RecordingPower's log.
 * No world is needed, since the powers are plain local objects.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/powers/Power.h"

#include "tests/game/powers/RecordingPower.h"

namespace {

using game::PowerState;
using game::testing::PlainPower;

using Step = std::pair<PowerState, int>;

struct UpgradeCase {
    // Becomes part of the generated test name, so it must be unique in its suite and made of
    // letters and digits.
    const char* name;
    int improvementsCount;
    // State and count after each choice of the same power, starting from None.
    std::vector<Step> afterChoice;
};

class PowerUpgradeTest : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(PowerUpgradeTest, WalksBaseImprovementsAndEvolutionThenStays) {
    const UpgradeCase& c = GetParam();
    PlainPower power;
    power.improvementsCount = c.improvementsCount;
    // The same object is upgraded throughout, so each row entry depends on all the choices before
    // it.
    for (std::size_t k = 0; k < c.afterChoice.size(); ++k) {
        power.UpgradePower();
        EXPECT_EQ(power.currentPowerState, c.afterChoice[k].first) << "choice " << k + 1;
        EXPECT_EQ(power.currentImprovementCount, c.afterChoice[k].second) << "choice " << k + 1;
    }
    EXPECT_EQ(power.improvementsCount, c.improvementsCount); // the rule never touches the authored limit
}

constexpr PowerState B = PowerState::Base;
constexpr PowerState I = PowerState::Improvement;
constexpr PowerState E = PowerState::Evolution;

// The limit is tested before the count is raised. With limit 1, choice one gives Base at 0, choice
// two Improvement at 1, and choice three finds 1 already at the limit and evolves, keeping the
// count. Further choices change nothing.
INSTANTIATE_TEST_SUITE_P(
    Choices, PowerUpgradeTest,
    ::testing::Values(
        UpgradeCase{"Default", 4, {{B, 0}, {I, 1}, {I, 2}, {I, 3}, {I, 4}, {E, 4}, {E, 4}, {E, 4}}},
        UpgradeCase{"One", 1, {{B, 0}, {I, 1}, {E, 1}, {E, 1}}},
        // With no improvements authored the second choice still improves once.
        UpgradeCase{"None", 0, {{B, 0}, {I, 1}, {E, 1}, {E, 1}}}),
    [](const ::testing::TestParamInfo<UpgradeCase>& param) { return param.param.name; });

// A starting state and count, with the pair expected after exactly one upgrade.
struct ResumeCase {
    const char* name;
    PowerState state;
    int count;
    Step expected;
};

class PowerUpgradeFromTest : public ::testing::TestWithParam<ResumeCase> {};

// Counts the controller or a load may leave out of line with the limit.
TEST_P(PowerUpgradeFromTest, OneChoiceFrom) {
    const ResumeCase& c = GetParam();
    PlainPower power;
    power.improvementsCount = 2;
    power.currentPowerState = c.state;
    power.currentImprovementCount = c.count;
    power.UpgradePower();
    EXPECT_EQ(power.currentPowerState, c.expected.first);
    EXPECT_EQ(power.currentImprovementCount, c.expected.second);
}

// The limit is 2 in every row. Count 1 is below it and becomes 2; counts 2 and 5 are at or past
// it, so the power evolves and the count is kept, not clamped. Leaving Base adds one without
// looking at the limit or resetting the count, so a stale 3 becomes 4.
INSTANTIATE_TEST_SUITE_P(States, PowerUpgradeFromTest,
                         ::testing::Values(ResumeCase{"ImprovementBelowLimit", I, 1, {I, 2}},
                                           ResumeCase{"ImprovementAtLimit", I, 2, {E, 2}},
                                           ResumeCase{"ImprovementPastLimit", I, 5, {E, 5}},
                                           ResumeCase{"BaseWithStaleCount", B, 3, {I, 4}},
                                           ResumeCase{"EvolutionIsFinal", E, 0, {E, 0}}),
                         [](const ::testing::TestParamInfo<ResumeCase>& param) { return param.param.name; });

TEST(PowerHooks, BaseHooksLeaveEveryFieldAlone) {
    PlainPower power;
    power.powerName = "Bolt";
    power.currentPowerState = PowerState::Base;
    // A value other than zero, so that either a reset or an advance of the timer would show.
    power.elapsedTime = 0.5f;
    power.SingleActivation();
    power.RecursiveActivation();
    power.BeforeDashActivation();
    power.AfterDashActivation();
    power.UpdatePower();
    power.DestroySequence();
    power.OnAddPower();
    EXPECT_EQ(power.currentPowerState, PowerState::Base);
    EXPECT_EQ(power.currentImprovementCount, 0);
    EXPECT_EQ(power.elapsedTime, 0.5f); // no cooldown runs unless a power's UpdatePower asks for it
    EXPECT_EQ(power.powerName, "Bolt");
}

TEST(PowerHooks, ReachTheSubclassThroughTheBaseInTheOrderCalled) {
    game::testing::RecordingPower recording;
    // Busy makes UpdatePower skip RunCooldown, so no RecursiveActivation can slip into the
    // expected log.
    recording.busy = true;
    game::Power& power = recording;
    // The controller's life of a power: added, a dash, a frame, chosen again, reset.
    power.UpgradePower();
    power.OnAddPower();
    power.BeforeDashActivation();
    power.AfterDashActivation();
    power.UpdatePower();
    power.UpgradePower();
    power.DestroySequence();
    // Each upgrade leaves two entries, because the recording override logs itself after the base
    // rule has run and then calls SingleActivation.
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"UpgradePower", "SingleActivation", "OnAddPower",
                                        "BeforeDashActivation", "AfterDashActivation", "UpdatePower",
                                        "UpgradePower", "SingleActivation", "DestroySequence"}));
    // Two upgrades lead from None through Base to Improvement, which shows that the override still
    // applies the base rule.
    EXPECT_EQ(power.currentPowerState, PowerState::Improvement);
}

} // namespace
