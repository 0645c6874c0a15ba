/*
 * Checks the helpers that turn vectors into unit directions and colours into shader vectors, on
 * values that can be worked out by hand.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

TEST(Math, NormalizedOrZeroGivesADirectionOnlyToVectorsLongEnoughToHaveOne) {
    struct Case {
        Vec3 v;
        Vec3 expected;
    };
    // {3, 0, 4} has length 5 and gives 0.6 and 0.8. {3e-6, 0, 4e-6} has length 5e-6 and gives
    // zero, while 2e-5 still gives a full unit vector.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, -2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{math::kDirectionEpsilon, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, // at the epsilon: no direction
        {{3e-6f, 0.0f, 4e-6f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 got = math::NormalizedOrZero(c.v);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(got.z, c.expected.z, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
    // Flat vectors and a caller's own threshold.
    EXPECT_EQ(math::NormalizedOrZero(Vec2(0.0f, 5.0f)), Vec2(0.0f, 1.0f));
    // Length 0.05 is below the 0.1 passed in, so the result is zero.
    EXPECT_EQ(math::NormalizedOrZero(Vec2(0.05f, 0.0f), 0.1f), Vec2(0.0f));
}

TEST(Math, AColourBecomesTheVectorShadersTake) {
    EXPECT_EQ(math::ToVec4(engine::Color{0.1f, 0.2f, 0.3f, 0.4f}), engine::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // A default Color is opaque white, with all four channels at 1.
    EXPECT_EQ(math::ToVec4(engine::Color{}), engine::Vec4(1.0f));
}

TEST(Math, AColourTakesANewAlphaAndKeepsItsOtherChannels) {
    EXPECT_EQ(math::WithAlpha(engine::Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.9f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.9f}));
}

} // namespace
