/*
 * Checks a collection of static helpers for transforms, hierarchies, vectors, rectangles, random
 * draws, layers, physics, cameras, stored flags, text and components, with the weight on their
 * edge behaviour. Tests that need objects build a world of their own, call a helper and read the
 * result straight away; a frame is stepped only where a destroyed object has to disappear.
 * Optional arguments recur throughout: a component left out keeps its old value. The random tests
 * share one global source, so they seed it before drawing and their results repeat.
 */
#include "game/utility/SceneUtilities.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/TestWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using SU = game::SceneUtilities;
using test::ExpectVecNear;

// Allowance for float rounding. Checks that convert back to Euler angles or go through the canvas
// pass a wider one.
constexpr float kEps = 1e-4f;

// A 10 x 10 rectangle with its corner at the origin.
const Rect kTen{Vec2(0.0f), Vec2(10.0f)};

TEST(SceneUtilitiesTransforms, SettersReplaceOnlyTheGivenComponentsInTheirSpace) {
    test::TestWorld tw;
    engine::SceneObject* parent = tw->CreateObject("Parent");
    parent->transform().setLocalPosition(Vec3(10.0f, 0.0f, 0.0f));
    parent->transform().setLocalScale(Vec3(2.0f, 4.0f, 1.0f));
    engine::Transform& t = tw->CreateObject("Child", parent)->transform();
    // With the parent at x = 10 and scaled by (2, 4, 1), this local position is (12, 8, 3) in the
    // world.
    t.setLocalPosition(Vec3(1.0f, 2.0f, 3.0f));

    // The setters return the transform they were given. World y = 5 becomes local y = 5 / 4 = 1.25
    // under the parent's scale, which the next check relies on.
    EXPECT_EQ(&SU::SetPosition(t, std::nullopt, 5.0f), &t);
    ExpectVecNear(t.position(), Vec3(12.0f, 5.0f, 3.0f)); // world y only; x and z kept

    SU::SetLocalPosition(t, std::nullopt, std::nullopt, -1.0f);
    ExpectVecNear(t.localPosition(), Vec3(1.0f, 1.25f, -1.0f));

    // Local scale ignores the parent; the world scale is now (6, 4, 1), the starting point for the
    // next setter.
    SU::SetLocalScale(t, 3.0f);
    ExpectVecNear(t.localScale(), Vec3(3.0f, 1.0f, 1.0f));

    // The world scale wanted is (6, 8, 1) with y replaced: the parent's (2, 4, 1) divides it out.
    SU::SetLossyScale(t, std::nullopt, 8.0f);
    ExpectVecNear(t.lossyScale(), Vec3(6.0f, 8.0f, 1.0f));
    ExpectVecNear(t.localScale(), Vec3(3.0f, 2.0f, 1.0f));

    SU::SetEulerAngles(t, std::nullopt, 90.0f);
    ExpectVecNear(t.forward(), Vec3(1.0f, 0.0f, 0.0f));
    // Only z is given, so the yaw of 90 degrees set just before must survive the trip through
    // Euler angles.
    SU::SetLocalEulerAngles(t, std::nullopt, std::nullopt, 0.0f);
    ExpectVecNear(engine::math::ToEulerDegrees(t.localRotation()), Vec3(0.0f, 90.0f, 0.0f), 1e-3f);

    engine::Transform& copy = tw->CreateObject("Copy")->transform();
    // The copy has no parent, so the two calls can be told apart: the world copy lands at (12, 5,
    // -1), the local copy at (1, 1.25, -1).
    SU::CopyPositionAndRotatationFrom(copy, t);
    ExpectVecNear(copy.position(), t.position());
    ExpectVecNear(copy.forward(), t.forward());
    SU::CopyLocalPositionAndRotatationFrom(copy, t);
    ExpectVecNear(copy.localPosition(), t.localPosition());
}

TEST(SceneUtilitiesTransforms, ScaleAroundUsesTheXRatioForTheWholeOffset) {
    test::TestWorld tw;
    engine::Transform& t = tw->CreateObject("Scaled")->transform();
    t.setLocalPosition(Vec3(3.0f, 1.0f, 1.0f));
    t.setLocalScale(Vec3(1.0f, 5.0f, 5.0f));
    // The offset from the pivot is (3, 1, 1) - (1, 1, 0) = (2, 0, 1). The x scale goes from 1 to
    // 2, so the whole offset doubles to (4, 0, 2), giving (5, 1, 2). The y and z scales drop to a
    // fifth, but that does not shorten the offset.
    SU::ScaleAround(t, Vec3(1.0f, 1.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f));
    ExpectVecNear(t.localScale(), Vec3(2.0f, 1.0f, 1.0f));
    ExpectVecNear(t.localPosition(), Vec3(5.0f, 1.0f, 2.0f));
}

TEST(SceneUtilitiesHierarchy, TagSearchesSkipTheStartAndRunDepthFirst) {
    test::TestWorld tw;
    engine::SceneObject* root = tw->CreateObject("Root");
    // The root carries the tag too, so its absence from the results shows that the start is
    // skipped.
    root->setTag("Enemy");
    engine::SceneObject* a = tw->CreateObject("A", root);
    a->setTag("Enemy");
    engine::SceneObject* a1 = tw->CreateObject("A1", a);
    a1->setTag("Enemy");
    engine::SceneObject* b = tw->CreateObject("B", root);
    b->setTag("Enemy");
    tw->CreateObject("C", root);

    // A1 is tagged itself, but the search begins at its parent and stops at the nearest match, so
    // A is found and not Root.
    EXPECT_EQ(SU::FindParentWithTag(*a1, "Enemy"), a);
    EXPECT_EQ(SU::FindParentWithTag(*root, "Enemy"), nullptr) << "the child itself is not tested";
    EXPECT_EQ(SU::FindParentWithTag(*a1, "Player"), nullptr);
    // A1 comes before B because A's branch is finished before its sibling is visited. C has no tag
    // and is left out.
    EXPECT_EQ(SU::FindObjectsWithTag(root->transform(), "Enemy"),
              (std::vector<engine::SceneObject*>{a, a1, b}));
}

TEST(SceneUtilitiesHierarchy, LayersSkipInactiveBranchesAndChildrenAreDisabledOrDestroyed) {
    test::TestWorld tw;
    engine::SceneObject* root = tw->CreateObject("Root");
    engine::SceneObject* on = tw->CreateObject("On", root);
    engine::SceneObject* off = tw->CreateObject("Off", root);
    engine::SceneObject* belowOff = tw->CreateObject("BelowOff", off);
    off->SetActive(false);

    SU::AssignLayerToHierarchy(*root, 6);
    EXPECT_EQ(root->layer(), 6);
    EXPECT_EQ(on->layer(), 6);
    // The walk stops at an inactive object: BelowOff was never switched off itself, yet it keeps
    // layer 0 along with its parent.
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(belowOff->layer(), 0);

    SU::DisableAllChildren(root->transform());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(root->activeSelf());

    // This reference turns false once its object is gone, which a raw pointer could not show. It
    // is taken before the destruction so that both states can be observed.
    const engine::Ref<engine::SceneObject> child = on;
    SU::DestroyAllChildren(root->transform());
    EXPECT_TRUE(child) << "removal waits for the end of the frame";
    tw.Step();
    EXPECT_FALSE(child);
    EXPECT_TRUE(root->transform().children().empty());
}

TEST(SceneUtilitiesHierarchy, CloneSuffixIsCutAtItsFirstOccurrence) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Everything from the first "(Clone)" onwards is dropped, including text after it, while a
    // space before it stays. A name that is nothing but the suffix becomes empty.
    const Case cases[] = {
        {"Gem(Clone)", "Gem"}, {"Gem(Clone)(Clone)", "Gem"}, {"Gem (Clone) tail", "Gem "},
        {"Gem", "Gem"},        {"Gem(clone)", "Gem(clone)"}, // the comparison is exact
        {"(Clone)", ""},
    };
    test::TestWorld tw;
    for (const Case& c : cases) {
        engine::SceneObject* object = tw->CreateObject(c.name);
        // One function returns the cut name and the other stores it on the object; both must give
        // the same text.
        EXPECT_EQ(SU::GetNameWithoutClone(*object), c.expected) << c.name;
        SU::StripCloneFromName(*object);
        EXPECT_EQ(object->name(), c.expected) << c.name;
    }
}

TEST(SceneUtilitiesVectors, FunctionsOfVectorsAndAngles) {
    const float halfPi = 1.5707964f;
    ExpectVecNear(SU::RotateRad(Vec2(1.0f, 0.0f), halfPi), Vec2(0.0f, 1.0f));
    ExpectVecNear(SU::RotateDeg(Vec2(0.0f, 2.0f), 90.0f), Vec2(-2.0f, 0.0f)); // counter-clockwise
    ExpectVecNear(SU::CreateVector2AngleDeg(180.0f), Vec2(-1.0f, 0.0f));
    ExpectVecNear(SU::CreateVector2AngleRad(halfPi), Vec2(0.0f, 1.0f));
    // Angles are measured from +x and come back signed: straight down is -90, not 270, while
    // straight left is +pi.
    EXPECT_NEAR(SU::GetAngleDeg(Vec3(0.0f, -1.0f, 99.0f)), -90.0f, kEps) << "z is ignored";
    EXPECT_NEAR(SU::GetAngleRad(Vec3(-1.0f, 0.0f, 0.0f)), 3.1415927f, kEps);
    EXPECT_EQ(SU::XZ(Vec3(1.0f, 2.0f, 3.0f)), Vec2(1.0f, 3.0f));
    EXPECT_EQ(SU::Change2(Vec2(1.0f, 2.0f), std::nullopt, 5.0f), Vec2(1.0f, 5.0f));
    // A zero that is passed in counts as a value and replaces x; only std::nullopt means that the
    // component is kept.
    EXPECT_EQ(SU::Change3(Vec3(1.0f, 2.0f, 3.0f), 0.0f), Vec3(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(SU::Change4(engine::Vec4(1.0f), std::nullopt, std::nullopt, std::nullopt, 7.0f),
              engine::Vec4(1.0f, 1.0f, 1.0f, 7.0f));
    // 5 is halfway through 0 to 10, so the result is 100 + 0.5 * 100 = 150. An input of 20 is
    // twice the range and gives 2.
    EXPECT_FLOAT_EQ(SU::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(SU::Remap(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f) << "no clamping";
}

TEST(SceneUtilitiesVectors, ToleranceIsComparedWithTheSquaredDistance) {
    struct Case {
        Vec3 b;
        float tolerancy;
        bool equal;
    };
    // a is the origin; distances 0.5 (squared 0.25) and 2 (squared 4).
    const Case cases[] = {
        {Vec3(0.5f, 0.0f, 0.0f), 0.3f, true},   // 0.25 < 0.3 although 0.5 > 0.3
        {Vec3(0.5f, 0.0f, 0.0f), 0.25f, false}, // strictly below
        {Vec3(0.0f, 2.0f, 0.0f), 3.0f, false},  // 4 > 3 although 2 < 3
        {Vec3(0.0f, 0.0f, 0.0f), 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SU::V3Equal(Vec3(0.0f), c.b, c.tolerancy), c.equal)
            << c.b.x << "," << c.b.y << " " << c.tolerancy;
    }
    // Here the plain difference is compared: squared, the second pair would give 0.01 and pass. As
    // floats, 1.1 - 1 comes out slightly above 0.1, so that row does not depend on whether the
    // limit itself is included.
    EXPECT_TRUE(SU::RoughlyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(SU::RoughlyEqual(1.0f, 1.1f, 0.1f));
}

TEST(SceneUtilitiesVectors, ClampRotationLimitsEachAxisAngle) {
    const engine::Quat yaw80 = engine::math::FromEulerDegrees(Vec3(0.0f, 80.0f, 0.0f));
    // The second argument holds a limit in degrees for each axis, applied on both sides of zero. A
    // yaw of 80 stops at 30, and under a limit of 90 it passes unchanged.
    const engine::Quat clamped = SU::ClampRotation(yaw80, Vec3(90.0f, 30.0f, 90.0f));
    ExpectVecNear(engine::math::ToEulerDegrees(clamped), Vec3(0.0f, 30.0f, 0.0f), 1e-3f);
    const engine::Quat within = SU::ClampRotation(yaw80, Vec3(90.0f));
    ExpectVecNear(engine::math::ToEulerDegrees(within), Vec3(0.0f, 80.0f, 0.0f), 1e-3f);
    // Negative angles clamp to the negative bound.
    const engine::Quat pitch = engine::math::FromEulerDegrees(Vec3(-50.0f, 0.0f, 0.0f));
    // A limit of 0 holds the y and z angles at zero, while the pitch of -50 stops at -20.
    ExpectVecNear(engine::math::ToEulerDegrees(SU::ClampRotation(pitch, Vec3(20.0f, 0.0f, 0.0f))),
                  Vec3(-20.0f, 0.0f, 0.0f), 1e-3f);
}

TEST(SceneUtilitiesColours, ChangeReplacesOnlyTheGivenChannels) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // Red, blue and alpha are left out or trail off the argument list, so they keep their values.
    // With no channel given, the colour comes back unchanged.
    EXPECT_EQ(SU::Change(red, std::nullopt, 0.5f), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(SU::Change(red), red);
    EXPECT_EQ(SU::ChangeAlpha(red, 0.25f), (engine::Color{1.0f, 0.0f, 0.0f, 0.25f}));
}

TEST(SceneUtilitiesRects, ExtendGrowsEveryAreaButContainsWhichItShrinks) {
    // A distance of 1 leaves the area from 1 to 9 on both axes, so x = 0.5 is outside although it
    // lies within the original rectangle.
    EXPECT_FALSE(SU::Contains(kTen, Vec2(0.5f, 5.0f), 1.0f));
    EXPECT_TRUE(SU::Contains(kTen, Vec2(5.0f, 5.0f), 1.0f));
    EXPECT_FALSE(SU::Contains(kTen, Vec2(1.0f, 5.0f), 1.0f)) << "strict at the shrunk edge";
    EXPECT_FALSE(SU::Contains(kTen, Vec2(0.0f, 5.0f))) << "strict at the edge itself";
    EXPECT_TRUE(SU::Contains(kTen, Vec2(-0.5f, 5.0f), -1.0f)) << "a negative distance grows it";

    // Here the same distance of 1 widens the limits to -1 and 11, so x = -3 stops at -1.
    EXPECT_EQ(SU::Clamp2(kTen, Vec2(-3.0f, 5.0f), 1.0f), Vec2(-1.0f, 5.0f));
    EXPECT_EQ(SU::Clamp2(kTen, Vec2(12.0f, 13.0f)), Vec2(10.0f, 10.0f));
    // The rectangle limits x and y only; z = 7 passes through untouched.
    EXPECT_EQ(SU::Clamp3(kTen, Vec3(-3.0f, 20.0f, 7.0f), 1.0f), Vec3(-1.0f, 11.0f, 7.0f));
    EXPECT_EQ(SU::Extend(kTen, 2.0f), (Rect{Vec2(-2.0f), Vec2(12.0f)}));
    // The corners start at the minimum and run counter-clockwise with y up. The sides differ in
    // length, so swapped axes would show.
    const auto corners = SU::GetCornerPoints(Rect{Vec2(1.0f, 2.0f), Vec2(3.0f, 5.0f)});
    EXPECT_EQ(corners[0], Vec2(1.0f, 2.0f));
    EXPECT_EQ(corners[1], Vec2(3.0f, 2.0f));
    EXPECT_EQ(corners[2], Vec2(3.0f, 5.0f));
    EXPECT_EQ(corners[3], Vec2(1.0f, 5.0f));
}

TEST(SceneUtilitiesRects, RandomPointsAndSubRectanglesStayInside) {
    engine::Random::Seed(7);
    bool leftOriginal = false;
    for (int i = 0; i < 500; ++i) {
        // Growing the rectangle by 2 makes the range -2 to 12. About a quarter of the draws should
        // fall below zero on some axis, so 500 of them make leftOriginal practically certain.
        const Vec2 p = SU::RandomPosition(kTen, 2.0f);
        ASSERT_TRUE(p.x >= -2.0f && p.x <= 12.0f && p.y >= -2.0f && p.y <= 12.0f) << p.x << "," << p.y;
        leftOriginal = leftOriginal || p.x < 0.0f || p.y < 0.0f;
        // A width of 4 fits and can slide sideways, but a height of 40 is cut to 10, which fixes
        // the vertical position at the full 0 to 10.
        const Rect sub = SU::RandomSubRect(kTen, 4.0f, 40.0f);
        ExpectVecNear(sub.size(), Vec2(4.0f, 10.0f)); // the height is capped at the rectangle's
        // The far edge may come from adding a size to a drawn corner, so a small rounding error is
        // allowed on every side.
        ASSERT_TRUE(sub.min.x >= -kEps && sub.max.x <= 10.0f + kEps && sub.min.y >= -kEps &&
                    sub.max.y <= 10.0f + kEps);
    }
    EXPECT_TRUE(leftOriginal) << "the extension is part of the drawn area";
}

TEST(SceneUtilitiesRandom, DrawsFromTheGameRandomSource) {
    engine::Random::Seed(3);
    int negatives = 0;
    int trues = 0;
    for (int i = 0; i < 1000; ++i) {
        const Vec2 onCircle = SU::RandomOnUnitCircle();
        ASSERT_NEAR(glm::length(onCircle), 1.0f, kEps);
        const float sign = SU::RandomSign();
        // The sign must be exactly one of the two values; zero is not a possible result.
        ASSERT_TRUE(sign == 1.0f || sign == -1.0f);
        negatives += sign < 0.0f ? 1 : 0;
        trues += SU::RandomBool() ? 1 : 0;
    }
    // A fair draw gives about 500 in 1000 with a spread near 16, so limits 100 away catch a biased
    // source without being tight.
    EXPECT_GT(negatives, 400);
    EXPECT_LT(negatives, 600);
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);
}

TEST(SceneUtilitiesRandom, RandomElementOfOneDrawsNothingAndOfNoneIsAbsent) {
    const std::vector<int> none;
    const std::vector<int> one{42};
    const std::vector<int> many{1, 2, 3};
    EXPECT_FALSE(SU::RandomElement(none).has_value());
    EXPECT_FALSE(SU::HasElements(&none));
    // HasElements takes a pointer and accepts null as holding nothing. The element type is spelled
    // out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_FALSE(SU::HasElements<int>(nullptr));
    EXPECT_TRUE(SU::HasElements(&one));

    // Reads the value that follows seed 11, then rewinds. If picking from one element used up a
    // draw, the value read afterwards would be the second of the sequence.
    engine::Random::Seed(11);
    const float expectedNext = engine::Random::Value();
    engine::Random::Seed(11);
    EXPECT_EQ(SU::RandomElement(one), 42);
    EXPECT_EQ(engine::Random::Value(), expectedNext) << "a single element takes no draw";

    // Indexed by the element itself, 1 to 3. Slot 0 has no matching element and must stay empty,
    // while the others show that the first, middle and last elements can be picked.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i) {
        ++seen[static_cast<std::size_t>(*SU::RandomElement(many))];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST(SceneUtilitiesLayers, LayerTestsWrapAt32AndMasksGiveTheirLayer) {
    struct Case {
        engine::LayerMask mask;
        int layer;
        bool contains;
    };
    // The layer number is reduced modulo 32 before the bit is tested, so 63 reads bit 31 and 32
    // reads bit 0. Bit 31 is included as the top bit of the mask.
    const Case cases[] = {
        {1u << 6, 6, true},   {1u << 6, 7, false},  {1u << 6, 38, true}, // 38 mod 32 = 6
        {1u << 31, 31, true}, {1u << 31, 63, true}, {1u << 0, 32, true}, {0u, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SU::ContainsLayer(c.mask, c.layer), c.contains) << c.mask << " layer " << c.layer;
    }
    struct Index {
        engine::LayerMask mask;
        int layer;
    };
    // A mask with several layers gives the highest of them: bits 6 and 7 give 7. An empty mask has
    // no layer and gives -1.
    const Index indices[] = {{1u, 0}, {1u << 7, 7}, {1u << 31, 31}, {(1u << 6) | (1u << 7), 7}, {0u, -1}};
    for (const Index& c : indices) {
        EXPECT_EQ(SU::LayerMaskToInt(c.mask), c.layer) << c.mask;
    }
}

TEST(SceneUtilitiesPhysics, ColliderBoundsAndCapsuleCastData) {
    test::TestWorld tw;
    engine::SceneObject* a = tw->CreateObject("A");
    a->AddComponent<engine::BoxCollider>()->setSize(Vec3(2.0f));
    engine::SceneObject* b = tw->CreateObject("B");
    b->transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    b->transform().setLocalScale(Vec3(1.0f, 3.0f, 1.0f));
    b->AddComponent<engine::BoxCollider>();
    // A spans -1 to 1 on each axis. B is a unit box scaled by 3 in y and centred at x = 5, so it
    // reaches 5.5 in x and 1.5 in y. The result is the union: A sets the minimum x and both z
    // limits, B the rest.
    const engine::Bounds bounds =
        SU::CombineColliderBounds({a->GetComponent<engine::Collider>(), b->GetComponent<engine::Collider>()});
    ExpectVecNear(bounds.min, Vec3(-1.0f, -1.5f, -1.0f));
    ExpectVecNear(bounds.max, Vec3(5.5f, 1.5f, 1.0f));

    engine::SceneObject* body = tw->CreateObject("Body");
    // The scale of 2 doubles the capsule's own measures: radius 0.5 to 1, height 2 to 4, centre
    // height 1 to 2.
    body->transform().setLocalScale(Vec3(2.0f));
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.5f);
    capsule->setHeight(2.0f);
    capsule->setCenter(Vec3(0.0f, 1.0f, 0.0f));
    Vec3 p1;
    Vec3 p2;
    float radius = 0.0f;
    // The body itself stands at the origin. The points are built around the position passed in,
    // which lets a caller ask about a place the capsule has not moved to.
    SU::GetCapsuleCastData(*capsule, Vec3(10.0f, 0.0f, 0.0f), p1, p2, radius);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    // Centre (10, 2, 0); the straight section is 2 * 2 - 2 = 2 long.
    ExpectVecNear(p1, Vec3(10.0f, 1.0f, 0.0f));
    ExpectVecNear(p2, Vec3(10.0f, 3.0f, 0.0f));
}

TEST(SceneUtilitiesPhysics, LaunchSpeedLandsTheArcOnTheTarget) {
    struct Case {
        float distance;
        float yOffset;
        float angleDeg;
    };
    const float g = 9.81f;
    // A positive yOffset puts the target below the launch point: the second arc must end 2 lower,
    // and the third, with -1, must end 1 higher.
    const Case cases[] = {{10.0f, 0.0f, 45.0f}, {8.0f, 2.0f, 30.0f}, {12.0f, -1.0f, 60.0f}};
    for (const Case& c : cases) {
        const float angle = glm::radians(c.angleDeg);
        const float v = SU::CalculateLaunchSpeed(c.distance, c.yOffset, g, angle);
        // Height relative to the launch point after travelling `distance`; must equal -yOffset.
        const float t = c.distance / (v * std::cos(angle));
        const float height = v * std::sin(angle) * t - 0.5f * g * t * t;
        EXPECT_NEAR(height, -c.yOffset, 1e-3f) << c.distance << " " << c.yOffset << " " << c.angleDeg;
    }
    // On level ground at 45 degrees the range is v * v / g, so the speed is the square root of 10
    // * 9.81.
    EXPECT_NEAR(SU::CalculateLaunchSpeed(10.0f, 0.0f, g, glm::radians(45.0f)), std::sqrt(98.1f), 1e-3f);
}

TEST(SceneUtilitiesCamera, ViewportSizeAndCanvasPositionFollowTheCamera) {
    test::TestWorld tw;
    // Set before the camera is made, because the expected width and canvas position both depend on
    // this 9:16 shape.
    engine::Screen::SetResolution(540, 960);
    auto* camera = tw->CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->fieldOfView = 90.0f;
    const Vec2 size = SU::CalculateViewportWorldSizeAtDistance(*camera, 1.0f);
    // Half of 90 degrees has a tangent of 1, so the view reaches 1 up and 1 down at distance 1.
    // The width is that height times the aspect.
    EXPECT_NEAR(size.y, 2.0f, kEps);
    EXPECT_NEAR(size.x, 2.0f * 540.0f / 960.0f, kEps);
    // The optional last argument replaces the camera's aspect: at distance 3 the height is 6, and
    // 6 * 2 = 12.
    EXPECT_NEAR(SU::CalculateViewportWorldSizeAtDistance(*camera, 3.0f, 2.0f).x, 12.0f, kEps);

    engine::SceneObject* canvasObject = tw->CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = Vec2(270.0f, 480.0f); // half the screen: 2 pixels per unit
    auto* panel = tw->CreateObject("Panel", canvasObject)->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so
    // its pivot falls on the middle of the screen.
    panel->anchorMin = Vec2(0.0f);
    panel->anchorMax = Vec2(1.0f);
    panel->sizeDelta = Vec2(0.0f);
    // Straight ahead lands in the middle of the screen, which is the panel's pivot.
    ExpectVecNear(SU::WorldToCanvasPosition(*canvas, *panel, *camera, Vec3(0.0f, 0.0f, 5.0f)), Vec2(0.0f));
    // 45 degrees up at the top edge: half the screen's height above, 240 canvas units.
    ExpectVecNear(SU::WorldToCanvasPosition(*canvas, *panel, *camera, Vec3(0.0f, 5.0f, 5.0f)),
                  Vec2(0.0f, 240.0f), 1e-2f);
}

TEST(SceneUtilitiesStore, FlagsAreStoredAsOneOrZero) {
    test::TestWorld tw;
    auto& store = tw->GetService<engine::KeyValueStore>();
    EXPECT_TRUE(SU::StoreGetBool(store, "audioON", true)) << "the default when nothing is stored";
    EXPECT_FALSE(SU::StoreGetBool(store, "audioON", false));
    SU::StoreSetBool(store, "audioON", false);
    // Reading with a default of 7 tells a stored 0 from a missing key, which would give 7.
    EXPECT_EQ(store.GetInt("audioON", 7), 0);
    // A stored 0 wins over a default of true; the default is used only while the key is missing.
    EXPECT_FALSE(SU::StoreGetBool(store, "audioON", true));
    SU::StoreSetBool(store, "audioON", true);
    EXPECT_EQ(store.GetInt("audioON", 7), 1);
    store.SetInt("odd", 2);
    EXPECT_FALSE(SU::StoreGetBool(store, "odd", true)) << "only 1 reads as true";
}

TEST(SceneUtilitiesText, AppendNonAllocWritesDecimalDigits) {
    struct Case {
        int value;
        const char* text;
    };
    // Zero still has to produce a digit, 10 must keep its trailing zero, and the largest int needs
    // ten digits.
    const Case cases[] = {{-305, "-305"},           {0, "0"}, {7, "7"}, {10, "10"}, {INT_MAX, "2147483647"},
                          {-INT_MAX, "-2147483647"}};
    for (const Case& c : cases) {
        // The text already in the builder shows that the number is appended and does not replace
        // it.
        std::string builder = "n=";
        SU::AppendNonAlloc(builder, c.value);
        EXPECT_EQ(builder, std::string("n=") + c.text);
    }
}

// An interface that does not derive from Component, so a search for it has to look at what the
// components really are.
class Marker {
public:
    virtual ~Marker() = default;
};
class MarkedA : public engine::Component, public Marker {};
class MarkedB : public engine::Component, public Marker {};

TEST(SceneUtilitiesComponents, CopiesGoThroughAuthoredFieldsAndInterfacesAreFoundRootByRoot) {
    test::TestWorld tw;
    auto* source = tw->CreateObject("Source")->AddComponent<engine::FollowCamera>();
    source->offset = Vec3(1.0f, 2.0f, 3.0f);
    source->smoothTime = 0.5f;
    auto* other = tw->CreateObject("Other")->AddComponent<engine::FollowCamera>();
    // The destination is returned when the copy succeeds; a null result reports that the two types
    // differ and nothing was matched.
    EXPECT_EQ(SU::GetCopyOf(*other, *source), other);
    EXPECT_EQ(other->offset, source->offset);
    EXPECT_EQ(other->smoothTime, 0.5f);
    auto* box = tw->CreateObject("Box")->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(SU::GetCopyOf<engine::FollowCamera>(*box, *source), nullptr) << "types differ";

    engine::SceneObject* target = tw->CreateObject("Target");
    // Adds a component of the source's type to the target and copies the fields over in one call.
    engine::FollowCamera* added = SU::AddComponent(*target, *source);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(target->GetComponent<engine::FollowCamera>(), added);
    EXPECT_EQ(added->offset, source->offset);

    // Items of another type are left out and the rest keep the order of the list, so the box
    // disappears and other still precedes source.
    EXPECT_EQ(SU::GetItemsAsT<engine::FollowCamera>({box, other, source}),
              (std::vector<engine::FollowCamera*>{other, source}));

    // Roots in creation order, each depth first; inactive branches left out.
    test::TestWorld fresh;
    engine::SceneObject* first = fresh->CreateObject("First");
    auto* a = first->AddComponent<MarkedA>();
    // Created before Child, so if inactive branches were searched this marker would come second in
    // the result.
    engine::SceneObject* hidden = fresh->CreateObject("Hidden", first);
    hidden->AddComponent<MarkedB>();
    hidden->SetActive(false);
    auto* b = fresh->CreateObject("Child", first)->AddComponent<MarkedB>();
    auto* c = fresh->CreateObject("Second")->AddComponent<MarkedA>();
    // The casts are needed because the Marker part of these components is a second base class, so
    // its address need not equal that of the component.
    EXPECT_EQ(
        SU::FindInterfaces<Marker>(fresh.world()),
        (std::vector<Marker*>{static_cast<Marker*>(a), static_cast<Marker*>(b), static_cast<Marker*>(c)}));
}

} // namespace
