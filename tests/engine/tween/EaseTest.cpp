/*
 * Checks EaseValue, which turns the elapsed fraction of a tween into the fraction of the way
 * covered. Ends and out-of-range input are tried on every ease in the enum's name table, single
 * samples pin the shape of chosen curves, and a fine sweep tells curves that only climb from those
 * that overshoot. No world or clock is involved.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseValue;

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (const auto& [ease, name] : engine::EnumNames<Ease>::values) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
        // NaN fails every comparison, so a simple clamp could let it through; it has to count as
        // the start.
        EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f);
    }
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesHaveTheirShape) {
    // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, std::exp2(-5.0f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const EaseCase& c : cases) {
        // Looks the name up by the enum's value, so the name table must be in enum order.
        SCOPED_TRACE(std::string(engine::EnumNames<Ease>::values[static_cast<int>(c.ease)].second) + " at " +
                     std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsAndPlainCurvesClimbSteadily) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "winds back before leaving";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "goes past the end before landing";
    // The Back curves and OutBounce are left out because they turn back on the way.
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,
                      Ease::OutExpo, Ease::InOutExpo}) {
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = EaseValue(ease, static_cast<float>(i) / 100.0f);
            ASSERT_GE(value, previous) << static_cast<int>(ease) << " at step " << i;
            previous = value;
        }
    }
}

} // namespace
