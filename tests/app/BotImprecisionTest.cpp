// The bot's slips: a seed makes a run of its own, the same seed the same run, and the perfect bot
// never slips.
#include "app/BotImprecision.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Simulation.h"

namespace {

using app::BotImprecision;

// A poor card of -1 means that the bot keeps its own choice; the other three draws must be exactly
// zero.
TEST(BotImprecision, ThePerfectBotNeverSlips) {
    BotImprecision perfect(BotImprecision::Perfect(), 7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(perfect.ReactionFrames(), 0);
        EXPECT_EQ(perfect.AimErrorDegrees(), 0.0f);
        EXPECT_EQ(perfect.HesitationFrames(), 0);
        EXPECT_EQ(perfect.PoorCard(3), -1);
    }
}

// Bots `a` and `b` share skill and seed and are asked the same questions in the same order, so
// their answers must agree at each step. The sums over all draws are then compared with the
// skill's own figures.
TEST(BotImprecision, AHumanSlipsWithinItsSkillAndTheSameSeedSlipsAlike) {
    const BotImprecision::Skill skill = BotImprecision::Human();
    BotImprecision a(skill, 3);
    BotImprecision b(skill, 3);
    BotImprecision other(skill, 4);
    std::set<int> reactions;
    int hesitations = 0;
    int poorCards = 0;
    double aimSquares = 0.0;
    bool differs = false;
    // Enough draws for the tolerances below: a chance measured over 4000 draws has a standard
    // error of at most sqrt(0.25 / 4000), about 0.008, against the 0.02 and 0.03 allowed. The
    // fixed seeds make the outcome repeatable.
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const int reaction = a.ReactionFrames();
        EXPECT_EQ(reaction, b.ReactionFrames());
        differs = differs || reaction != other.ReactionFrames();
        EXPECT_GE(reaction, skill.reactionMin);
        EXPECT_LE(reaction, skill.reactionMax);
        reactions.insert(reaction);

        const float aim = a.AimErrorDegrees();
        EXPECT_EQ(aim, b.AimErrorDegrees());
        // Squares are summed because errors to the left and right would cancel; the root of their
        // mean is the typical error.
        aimSquares += static_cast<double>(aim) * aim;

        const int hesitation = a.HesitationFrames();
        EXPECT_EQ(hesitation, b.HesitationFrames());
        EXPECT_LE(hesitation, skill.hesitationMaxFrames);
        hesitations += hesitation > 0 ? 1 : 0;

        const int card = a.PoorCard(3);
        EXPECT_EQ(card, b.PoorCard(3));
        EXPECT_GE(card, -1);
        EXPECT_LT(card, 3);
        poorCards += card >= 0 ? 1 : 0;
    }
    EXPECT_TRUE(differs) << "another seed should slip otherwise";
    // Both ends of the range are included, and each whole frame count between them has to turn up
    // at least once.
    EXPECT_EQ(reactions.size(), static_cast<std::size_t>(skill.reactionMax - skill.reactionMin + 1));
    EXPECT_NEAR(std::sqrt(aimSquares / kDraws), skill.aimErrorDegrees, 0.5);
    EXPECT_NEAR(static_cast<double>(hesitations) / kDraws, skill.hesitationChance, 0.02);
    EXPECT_NEAR(static_cast<double>(poorCards) / kDraws, skill.poorCardChance, 0.03);
}

// Plays 1800 frames in this process and returns the whole trace. A failed run is recorded as a
// test failure, but the text is still returned.
std::string BotRun(std::uint64_t seed) {
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.autopilot = "play";
    options.frames = 1800;
    options.seed = seed;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    return out.str();
}

TEST(BotImprecision, SeedsPlayTheArenaDifferentlyAndASeedAlwaysTheSame) {
    std::vector<std::string> runs;
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        runs.push_back(BotRun(seed));
        EXPECT_NE(runs.back().find(R"("event":"dash")"), std::string::npos);
    }
    // The set drops duplicates, so equal sizes mean that no two of the six traces are the same.
    EXPECT_EQ(std::set<std::string>(runs.begin(), runs.end()).size(), runs.size());
    // The seeds start at 0, so index 4 holds the run of seed 4.
    EXPECT_EQ(BotRun(4), runs[4]);
}

} // namespace
