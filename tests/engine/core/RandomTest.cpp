/*
 * Checks the seeding, bounds and spread of Random's draws. The generator is shared static state,
 * so a test that depends on particular draws seeds it first and is then repeatable. Integer ranges
 * leave out their upper bound while float ranges include both ends, and the tests pin down that
 * difference.
 */
#include "engine/core/Random.h"

#include <climits>
#include <ostream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

// Seeds whose first draw sits at the very top and the very bottom of the 24-bit float draw.
constexpr std::uint64_t SeedDrawingTop = 3138459;
constexpr std::uint64_t SeedDrawingBottom = 5322908;

std::vector<float> Draws(std::uint64_t seed, int n) {
    // Reseeding on each call makes the result depend on the seed and n alone, whatever was drawn
    // before.
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        // Float and int overloads alternate, so a replay has to match across both kinds of draw.
        out.push_back(Random::Range(-3.0f, 8.0f));
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return out;
}

TEST(Random, ASeedReplaysTheSameSequence) {
    const std::vector<float> first = Draws(42, 50);
    EXPECT_EQ(Draws(42, 50), first);
    EXPECT_NE(Draws(43, 50), first);
    // Draws(43, 50) ran last, and its 100 draws leave the reported seed unchanged.
    EXPECT_EQ(Random::CurrentSeed(), 43u);
}

struct IntCase {
    int min;
    int maxExclusive;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.maxExclusive << ")";
}

class RandomIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntTest, CoversEveryValueBelowTheUpperBoundAndNeverTheBound) {
    const IntCase c = GetParam();
    Random::Seed(7);
    std::set<int> seen;
    // The widest case has 10 values, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(c.min, c.maxExclusive);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.maxExclusive);
        seen.insert(v);
    }
    // Each value in the set was in range, so a set as large as the range holds all of it: [-5, 5)
    // needs 10.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomIntTest,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{0, 3}, IntCase{-5, 5},
                                           IntCase{INT_MAX - 4, INT_MAX}, IntCase{INT_MIN, INT_MIN + 3}));

TEST(Random, AnEmptyOrInvertedIntRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

// The span here is 4294967295, which does not fit in an int, so a width taken by plain int
// subtraction would overflow.
TEST(Random, TheFullIntRangeStaysInRange) {
    Random::Seed(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

struct FloatCase {
    float min;
    float max;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << "]";
}

class RandomFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatTest, IncludesBothBoundsExactlyAndNothingOutside) {
    const FloatCase c = GetParam();
    // The seed puts only the first draw at the extreme, so Range must be called straight after it.
    // The comparison is exact: the result may not land one rounding step short of max or beyond
    // it.
    Random::Seed(SeedDrawingTop);
    EXPECT_EQ(Random::Range(c.min, c.max), c.max);
    Random::Seed(SeedDrawingBottom);
    EXPECT_EQ(Random::Range(c.min, c.max), c.min);

    Random::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LE(v, c.max);
    }
}

// In float arithmetic min + (max - min) lands below max for some of these and above it for others.
INSTANTIATE_TEST_SUITE_P(Random, RandomFloatTest,
                         ::testing::Values(FloatCase{0.0f, 1.0f}, FloatCase{-1.0f, 0.3f},
                                           FloatCase{-0.7f, 0.9f}, FloatCase{-2.0f, 0.2f},
                                           FloatCase{-2.0f, 1.4f}, FloatCase{2.5f, 7.3f},
                                           FloatCase{4.0f, 4.0f}));

TEST(Random, ValueSpansZeroToOneInclusive) {
    Random::Seed(SeedDrawingTop);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::Seed(SeedDrawingBottom);
    EXPECT_EQ(Random::Value(), 0.0f);
}

} // namespace
