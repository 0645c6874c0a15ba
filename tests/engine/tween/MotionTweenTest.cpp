/*
 * Checks how tweens move things: paths travelled at an even speed, shakes that fade and come home,
 * and the shortcuts that drive a transform. TweenPath and ShakeCurve are asked directly for the
 * point at a fraction from 0 to 1 and need no world. The MotionTweenTest cases start a tween on an
 * object and advance a TestWorld, so the time passed is the number of steps times the step length
 * given to that world. The last cases guard repeatability: a shake must neither draw from the
 * game's random source nor depend on earlier worlds.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Each axis is checked by itself, so a failure names the axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPathTest, StraightSegmentsAreTravelledAtAnEvenSpeed) {
    // Lengths 3 and 4: the corner is 3/7 of the way.
    const TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    struct Case {
        float fraction;
        Vec3 expected;
    };
    // Half of 7 is 3.5: the first segment uses up 3 and the other 0.5 goes up the second, giving
    // (3, 0.5, 0). A fraction past 1 stays at the end.
    for (const Case& c : {Case{0.0f, {0, 0, 0}}, Case{1.0f / 7.0f, {1, 0, 0}}, Case{3.0f / 7.0f, {3, 0, 0}},
                          Case{0.5f, {3, 0.5f, 0}}, Case{1.0f, {3, 4, 0}}, Case{2.0f, {3, 4, 0}}}) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(path.At(c.fraction), c.expected);
    }
}

TEST(TweenPathTest, DegeneratePathsStayPut) {
    // No points give the origin and a single point gives itself. Two equal points make a length of
    // 0, which must not end in a division by zero.
    ExpectNear(TweenPath({}).At(0.5f), Vec3(0.0f));
    ExpectNear(TweenPath({{2, 1, 2}}).At(0.5f), Vec3(2, 1, 2));
    ExpectNear(TweenPath({{2, 1, 2}, {2, 1, 2}}).At(0.7f), Vec3(2, 1, 2));
}

TEST(TweenPathTest, CurveRunsThroughEveryPointAndResolutionRefinesItsLength) {
    const std::vector<Vec3> points{{0, 0, 0}, {2, 0, 2}, {4, 0, 0}};
    const TweenPath coarse(points, PathType::CatmullRom, 1);
    const TweenPath fine(points, PathType::CatmullRom, 40);
    ExpectNear(fine.At(0.0f), points.front());
    ExpectNear(fine.At(1.0f), points.back());
    // Symmetric path: half way is the middle point.
    ExpectNear(fine.At(0.5f), points[1], 0.05f);
    // Each chord, such as (0, 0, 0) to (2, 0, 2), is the root of 8 long, and there are two, so
    // about 5.66.
    EXPECT_FLOAT_EQ(coarse.length(), 2.0f * std::sqrt(8.0f)) << "one sample per segment is the chord";
    EXPECT_GT(fine.length(), coarse.length()) << "a curve is longer than its chords";
}

TEST(MotionTweenTest, MovePathWalksThePointsAndCompletesAtTheLast) {
    ::test::TestWorld test(0.1f);
    SceneObject* bolt = test->CreateObject("Bolt");
    bool done = false;
    // The segments are 3 and 4 long, so 0.7 seconds make 10 units a second, or 1 unit a step.
    // Linear easing is set because any other would break this sum. The path starts at its first
    // point, not at the object's own place.
    tween::MovePath(bolt->transform(), {{0, 1, 0}, {3, 1, 0}, {3, 1, 4}}, 0.7f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    // Three steps are 3 units, which is exactly the corner.
    test.Step(3);
    ExpectNear(bolt->transform().position(), Vec3(3, 1, 0));
    EXPECT_FALSE(done);
    test.Step(4);
    ExpectNear(bolt->transform().position(), Vec3(3, 1, 4));
    EXPECT_TRUE(done);
}

TEST(MotionTweenTest, MoveAndScaleStartFromWhereTheObjectIs) {
    ::test::TestWorld test(0.1f);
    SceneObject* box = test->CreateObject("Box");
    box->transform().setPosition(Vec3(1, 0, 0));
    tween::Move(box->transform(), Vec3(3, 0, 2), 1.0f).SetEase(Ease::Linear);
    tween::Scale(box->transform(), Vec3(3.0f), 1.0f).SetEase(Ease::Linear);
    // Five steps of 0.1 are half of each tween: x goes from 1 to 2 on its way to 3, and the scale
    // from its initial 1 to 2. Both tweens run on one transform without disturbing each other.
    test.Step(5);
    ExpectNear(box->transform().position(), Vec3(2, 0, 1));
    ExpectNear(box->transform().localScale(), Vec3(2.0f));
}

TEST(ShakeCurveTest, JumpsStayWithinStrengthFadeOutAndComeHome) {
    ShakeSettings settings;
    settings.strength = Vec3(2.0f, 0.5f, 0.0f);
    settings.vibrato = 20;
    const ShakeCurve curve(settings, 1.0f, 7);
    const auto& points = curve.waypoints();
    // Twenty jumps have 21 waypoints, as the start at home counts too.
    ASSERT_EQ(points.size(), 21u) << "twenty jumps in a second";
    ExpectNear(points.front(), Vec3(0.0f));
    ExpectNear(points.back(), Vec3(0.0f));
    for (const Vec3& p : points) {
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.y), 0.5f + 1e-4f);
        EXPECT_EQ(p.z, 0.0f) << "an axis of strength 0 does not shake";
    }
    // Normalised by strength, the jumps shrink with the fade-out.
    auto size = [&](const Vec3& p) { return glm::length(Vec2(p.x / 2.0f, p.y / 0.5f)); };
    EXPECT_NEAR(size(points[1]), 1.0f, 1e-4f);
    // The last waypoint is home, so the one before it is the last real jump, and the weakest.
    EXPECT_LT(size(points[points.size() - 2]), 0.2f);
}

TEST(ShakeCurveTest, RandomnessZeroJumpsStraightBackAndSnappingRounds) {
    ShakeSettings settings;
    settings.strength = Vec3(3.0f);
    settings.randomness = 0.0f;
    // With the fade-out on, the second jump would be smaller than the first and could not be its
    // exact opposite.
    settings.fadeOut = false;
    const ShakeCurve straight(settings, 0.5f, 11);
    const auto& points = straight.waypoints();
    // Four points or more make sure that points 1 and 2 are both jumps and not the return home.
    ASSERT_GE(points.size(), 4u);
    ExpectNear(points[2], -points[1]);
    settings.snapping = true;
    const ShakeCurve snapped(settings, 0.5f, 11);
    for (float f : {0.13f, 0.37f, 0.61f}) {
        const Vec3 p = snapped.At(f);
        // A point equal to its own rounding has only whole coordinates, at whatever fraction it is
        // taken.
        EXPECT_EQ(p, glm::round(p));
    }
}

TEST(MotionTweenTest, ShakeReturnsHomeAndLeavesTheGameRandomSourceAlone) {
    ::test::TestWorld test(0.05f);
    Random::Seed(99);
    // Notes the first draw after seed 99, then seeds again to rewind. If the shake took even one
    // number from this source, the draw at the end would differ.
    const float expectedDraw = Random::Value();
    Random::Seed(99);
    SceneObject* camera = test->CreateObject("Camera");
    camera->transform().setLocalPosition(Vec3(0, 10, -5));
    ShakeSettings settings;
    settings.strength = Vec3(0.5f, 0.5f, 0.0f);
    tween::ShakePosition(camera->transform(), 0.5f, settings);
    test.Step(3);
    // Three steps are 0.15 of the 0.5 seconds, so the shake is still under way. The ten after them
    // bring it to 0.65, past its end.
    EXPECT_GT(glm::length(camera->transform().localPosition() - Vec3(0, 10, -5)), 1e-3f) << "it shakes";
    EXPECT_EQ(camera->transform().localPosition().z, -5.0f);
    test.Step(10);
    ExpectNear(camera->transform().localPosition(), Vec3(0, 10, -5));
    EXPECT_EQ(Random::Value(), expectedDraw);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// Where a shaken camera is three frames in, in a world made after the thread made and dropped
// `before` objects (as a balance worker does between runs).
Vec3 ShakenAfter(int before) {
    {
        // This world is gone before the one below is made, so only something the thread keeps
        // between worlds could change the shake.
        World earlier;
        for (int i = 0; i < before; ++i) {
            earlier.CreateObject("Earlier " + std::to_string(i));
        }
    }
    ::test::TestWorld test(0.05f);
    test->CreateObject("Floor");
    SceneObject* camera = test->CreateObject("Camera");
    ShakeSettings settings;
    settings.strength = Vec3(0.5f, 0.5f, 0.0f);
    tween::ShakePosition(camera->transform(), 0.5f, settings);
    test.Step(3);
    return camera->transform().localPosition();
}

TEST(MotionTweenTest, AShakeJittersTheSameWhateverTheThreadMadeBefore) {
    const Vec3 first = ShakenAfter(0);
    for (const int before : {1, 7, 40}) {
        // The comparison is exact, with no tolerance: the same shake has to come out to the last
        // bit.
        EXPECT_EQ(ShakenAfter(before), first) << before << " objects made and dropped before";
    }
}

} // namespace
} // namespace engine::testing
