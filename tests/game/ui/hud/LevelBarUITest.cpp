/*
 * Checks how the level bar carries its fill and labels from the last settled XP to the player's
 * present figure. The tests write the fields of `levels` directly, step a number of frames and
 * read the bar. A glide starts at lastXp, takes 1 / speed seconds of scaled time, and moves lastXp
 * to the target only when it ends. The level and the XP requirement don't glide: they show in the
 * next frame.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "tests/game/ui/hud/HudFixture.h"

namespace game::testing {
namespace {

// Frames here are 1/50 s.
class LevelBarUITest : public HudFixture {
protected:
    // Lets the bar settle on `xp` at full speed.
    void SettleOn(int xp) {
        // Sixty frames are 1.2 s, longer than the one-second glide at speed 1. A failed ASSERT
        // here leaves only this helper, and the calling test runs on.
        levels->currentXp = xp;
        Step(60);
        ASSERT_EQ(levelBar->lastXp, xp);
    }
};

struct GlideCase {
    std::string name;
    float speed;
    int target;
    int frames;
    float expectedFill;
    std::string expectedXpText;
    // Whether the glide has ended by then, which decides what lastXp and elapsed should hold.
    bool settled;
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const GlideCase& c) {
    return out << c.name;
}

class LevelBarGlideTest : public LevelBarUITest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(LevelBarGlideTest, GlidesFromTheSettledValue) {
    const GlideCase& c = GetParam();
    levelBar->speed = c.speed;
    levels->currentXp = c.target;
    // Changed together with the XP: the level label must be right even after one frame, while the
    // XP still glides.
    levels->currentLevel = 3;
    Step(c.frames);

    EXPECT_NEAR(xpFill->fillAmount, c.expectedFill, 1e-4f);
    EXPECT_EQ(xpText->text, c.expectedXpText);
    EXPECT_EQ(levelText->text, "Level \n 3");
    // Until the end lastXp stays at 0, where the glide began. Settling moves it to the target and
    // sets elapsed back to 0 for the next glide.
    EXPECT_EQ(levelBar->lastXp, c.settled ? c.target : 0);
    if (c.settled) {
        EXPECT_EQ(levelBar->elapsed, 0.0f);
    } else {
        EXPECT_NEAR(levelBar->elapsed, static_cast<float>(c.frames) * 0.02f, 1e-4f);
    }
}

// Before the end the XP shown is target * speed * frames * 0.02. For 30 XP at speed 2 after 24
// frames that is 30 * 0.96 = 28.8, so the fill is 0.288 and the label says 28. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LevelBarGlideTest,
                         ::testing::Values(
                             // 25 XP over one second: 0.5 XP a frame; the label truncates 7.5 to 7.
                             GlideCase{"OneFrameIn", 1.0f, 25, 1, 0.005f, "0/100", false},
                             GlideCase{"ThirtyPercentIn", 1.0f, 25, 15, 0.075f, "7/100", false},
                             GlideCase{"OneFrameShortOfTheEnd", 1.0f, 25, 49, 0.245f, "24/100", false},
                             GlideCase{"SettlesAfterOneSecond", 1.0f, 25, 50, 0.25f, "25/100", true},
                             GlideCase{"StaysSettled", 1.0f, 25, 80, 0.25f, "25/100", true},
                             // At speed 2 the glide takes half a second: 30 XP at 1.2 XP a frame.
                             GlideCase{"DoubleSpeedHalfway", 2.0f, 30, 12, 0.144f, "14/100", false},
                             GlideCase{"DoubleSpeedNotYetSettled", 2.0f, 30, 24, 0.288f, "28/100", false},
                             GlideCase{"DoubleSpeedSettlesAfterHalfASecond", 2.0f, 30, 25, 0.3f, "30/100",
                                       true}),
                         [](const ::testing::TestParamInfo<GlideCase>& tested) { return tested.param.name; });

TEST_F(LevelBarUITest, ShowsThePlayersFiguresFromTheFirstFrame) {
    // A wrong fill to begin with: the bar has to correct it although the XP stands at 0 and there
    // is nothing to glide to.
    xpFill->fillAmount = 0.7f;
    Step();
    EXPECT_EQ(levelText->text, "Level \n 0");
    EXPECT_EQ(xpText->text, "0/100");
    EXPECT_EQ(xpFill->fillAmount, 0.0f);
}

// The start grant takes the player from level 0 to 1 and leaves the XP at 0; a new requirement
// alone changes the figures too. Either is on the bar in the next frame.
TEST_F(LevelBarUITest, ANewLevelOrRequirementIsShownAtOnceWhenTheXpStaysTheSame) {
    struct Case {
        const char* name;
        int level;
        int needed;
        const char* levelLabel;
        const char* xpLabel;
    };
    for (const Case& c : {Case{"start grant", 1, 45, "Level \n 1", "0/45"},
                          Case{"requirement only", 0, 60, "Level \n 0", "0/60"}}) {
        SCOPED_TRACE(c.name);
        levels->ResetLevel();
        // With the XP settled no glide is running, so only the new level or requirement can change
        // the labels in the single step below.
        SettleOn(0);
        levels->currentLevel = c.level;
        levels->xpToLevelUp = c.needed;
        Step();
        EXPECT_EQ(levelText->text, c.levelLabel);
        EXPECT_EQ(xpText->text, c.xpLabel);
    }
}

TEST_F(LevelBarUITest, SettledLabelsAreNotRewritten) {
    SettleOn(40);
    // Text the bar would never write itself. It survives only if the labels are left alone while
    // the figures stay the same.
    xpText->text = "edited";
    levelText->text = "edited";
    Step(10);
    EXPECT_EQ(xpText->text, "edited");
    EXPECT_EQ(levelText->text, "edited");
}

TEST_F(LevelBarUITest, AfterALevelUpGlidesDownAgainstTheNewRequirementShowingTheNewLevel) {
    levels->currentLevel = 1;
    SettleOn(80);
    levels->currentXp = 0;
    // The fill is measured against the new requirement from the first frame, while the XP still
    // comes down from 80: 38.4 / 109 after 26 frames, with the label cut to 38.
    levels->xpToLevelUp = 109;
    levels->currentLevel = 2;

    Step(26); // 80 - 80 * 0.52
    EXPECT_NEAR(xpFill->fillAmount, 38.4f / 109.0f, 1e-4f);
    EXPECT_EQ(xpText->text, "38/109");
    EXPECT_EQ(levelText->text, "Level \n 2");
    EXPECT_EQ(levelBar->lastXp, 80);

    // Brings the total to 50 frames, the full second of the glide.
    Step(24);
    EXPECT_EQ(levelBar->lastXp, 0);
    EXPECT_NEAR(xpFill->fillAmount, 0.0f, 1e-3f);
    EXPECT_EQ(xpText->text, "0/109");
}

TEST_F(LevelBarUITest, ANewValueMidGlideKeepsTheStartAndTheTimeSpent) {
    // Half way to 75 is 37.5, which the label cuts to 37.
    levels->currentXp = 75;
    Step(25);
    EXPECT_EQ(xpText->text, "37/100");

    // The start stays 0 and the half second already spent still counts, so the bar jumps from 37.5
    // to 10.4 and doesn't glide down from where it stood.
    levels->currentXp = 20;
    Step(); // 0.52 s into a glide from 0 to 20
    EXPECT_NEAR(xpFill->fillAmount, 20.0f * 0.52f / 100.0f, 1e-4f);
    EXPECT_EQ(xpText->text, "10/100");
    EXPECT_EQ(levelBar->lastXp, 0);

    // 25 + 1 + 24 frames make one second: the new target has not lengthened the glide.
    Step(24);
    EXPECT_EQ(levelBar->lastXp, 20);
    EXPECT_EQ(xpText->text, "20/100");
}

TEST_F(LevelBarUITest, TheGlideRunsOnScaledTime) {
    // At half scale 50 frames advance the glide by only 0.5 s, so it shows 12.5 of 25 XP, cut to
    // 12, and has not settled.
    engine::Time::setTimeScale(0.5f);
    levels->currentXp = 25;
    Step(50);
    EXPECT_EQ(xpText->text, "12/100");
    EXPECT_EQ(levelBar->lastXp, 0);
    // The scale outlives the test, so it is put back here. The EXPECTs above don't stop the test,
    // and this line is reached even when one fails.
    engine::Time::setTimeScale(1.0f);
}

} // namespace
} // namespace game::testing
