// Overlap and ray queries: what they find, in which order, and that they see this frame's changes.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LayerBit;
using engine::LayerMask;
using engine::Physics;
using engine::Vec3;
using Names = std::vector<std::string>;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Keeps the order of the query result, so comparing against a list of names also checks the order.
Names NamesOf(const std::vector<engine::Collider*>& colliders) {
    Names names;
    for (const engine::Collider* c : colliders) {
        names.push_back(c->gameObject().name());
    }
    return names;
}

// --- rays -----------------------------------------------------------------------------------

struct Hit {
    std::string name;
    float distance;
};

// One ray and the hits it should give, nearest first. An empty list means RaycastAll returns
// nothing and Raycast returns no value.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    bool includeTriggers;
    std::vector<Hit> hits;
};

// Lets gtest print the case name when a parameter is shown in a failure message.
std::ostream& operator<<(std::ostream& os, const RayCase& c) {
    return os << c.name;
}

class RayTest : public ::testing::TestWithParam<RayCase> {
protected:
    // Along the x axis, registered out of order: Trigger, Box, Near, Capsule, TwinB, TwinA, Off.
    void SetUp() override {
        // The only trigger in the row. Its near surface is at 20 - 1 = 19.
        physics_test::Sphere(tw.world(), "Trigger", {20, 0, 0}, 1.0f, true);
        // Shares layer 8 with Capsule, while the rest stay on layer 0, so a mask of LayerBit(8)
        // picks out these two.
        physics_test::Box(tw.world(), "Box", {10, 0, 0}, {1, 1, 1}, false, 8);
        physics_test::Sphere(tw.world(), "Near", {5, 0, 0}, 1.0f);
        // Stands upright (axis 1), so a ray along x meets its side at 15 - 0.5 = 14.5 and the
        // height plays no part.
        physics_test::Capsule(tw.world(), "Capsule", {15, 0, 0}, 0.5f, 2.0f, 1, 8);
        // The twins occupy the same place and tie at distance 29. The tie goes to the one
        // registered first, and TwinB comes first so that sorting by name would fail the test.
        physics_test::Sphere(tw.world(), "TwinB", {30, 0, 0}, 1.0f);
        physics_test::Sphere(tw.world(), "TwinA", {30, 0, 0}, 1.0f);
        // Spans y from 4 to 6, so it is missed by the rays at y = 0 and by the one at y = 3.
        physics_test::Sphere(tw.world(), "Off", {25, 5, 0}, 1.0f);
    }
    // A fresh world for each case. The static Physics calls in the test take no world and work on
    // the current one, which is this.
    test::TestWorld tw{0.02f};
};

TEST_P(RayTest, RaycastAllReportsEveryColliderCrossedNearestFirstAndRaycastTheFirst) {
    const RayCase& c = GetParam();
    const std::vector<engine::RaycastHit> all =
        Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, c.includeTriggers);
    const std::optional<engine::RaycastHit> first =
        Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.includeTriggers);

    // Has to stop the test on a mismatch, because the loop below indexes c.hits with positions
    // from all.
    ASSERT_EQ(all.size(), c.hits.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].collider->gameObject().name(), c.hits[i].name) << "hit " << i;
        EXPECT_NEAR(all[i].distance, c.hits[i].distance, 1e-3f) << "hit " << i;
        // Rebuilds the point from the distance, which holds only if distance is in world units and
        // not in multiples of the direction's length. In the ZeroDirection case no hits are
        // expected, so the zero vector is never normalised here.
        const Vec3 along = c.origin + glm::normalize(c.direction) * all[i].distance;
        EXPECT_NEAR(glm::length(all[i].point - along), 0.0f, 1e-3f) << "hit " << i;
    }
    // Together with the size check above, this ensures all is not empty when first has a value, so
    // front() is valid.
    ASSERT_EQ(first.has_value(), !c.hits.empty());
    if (first) {
        EXPECT_EQ(first->collider, all.front().collider);
        EXPECT_EQ(first->distance, all.front().distance);
    }
}

const Vec3 kX{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, RayTest,
    ::testing::Values(
        RayCase{
            "Everything",
            {0, 0, 0},
            kX,
            kInfinity,
            engine::AllLayers,
            true,
            {{"Near", 4}, {"Box", 9.5f}, {"Capsule", 14.5f}, {"Trigger", 19}, {"TwinB", 29}, {"TwinA", 29}}},
        RayCase{"WithoutTriggers",
                {0, 0, 0},
                kX,
                kInfinity,
                engine::AllLayers,
                false,
                {{"Near", 4}, {"Box", 9.5f}, {"Capsule", 14.5f}, {"TwinB", 29}, {"TwinA", 29}}},
        RayCase{"OneLayer", {0, 0, 0}, kX, kInfinity, LayerBit(8), true, {{"Box", 9.5f}, {"Capsule", 14.5f}}},
        RayCase{"NoLayer", {0, 0, 0}, kX, kInfinity, 0u, true, {}},
        RayCase{"CutByLength", {0, 0, 0}, kX, 10.0f, engine::AllLayers, true, {{"Near", 4}, {"Box", 9.5f}}},
        RayCase{"EndsJustShort", {0, 0, 0}, kX, 9.4f, engine::AllLayers, true, {{"Near", 4}}},
        RayCase{"LongDirectionIsNormalised",
                {0, 0, 0},
                {3, 0, 0},
                10.0f,
                engine::AllLayers,
                true,
                {{"Near", 4}, {"Box", 9.5f}}},
        RayCase{"StartingInsideSkipsThatCollider",
                {5, 0, 0},
                kX,
                10.0f,
                engine::AllLayers,
                true,
                {{"Box", 4.5f}, {"Capsule", 9.5f}}},
        RayCase{"StartingInsideABox",
                {10, 0, 0},
                kX,
                10.0f,
                engine::AllLayers,
                true,
                {{"Capsule", 4.5f}, {"Trigger", 9}}},
        RayCase{"Backwards",
                {12, 0, 0},
                {-1, 0, 0},
                kInfinity,
                engine::AllLayers,
                true,
                {{"Box", 1.5f}, {"Near", 6}}},
        RayCase{"Above", {0, 3, 0}, kX, kInfinity, engine::AllLayers, true, {}},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, kInfinity, engine::AllLayers, true, {}},
        RayCase{"ZeroLength", {0, 0, 0}, kX, 0.0f, engine::AllLayers, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RayHitTest, NormalsFaceTheRayAndPointsLieOnTheSurface) {
    test::TestWorld tw{0.02f};
    physics_test::Sphere(tw.world(), "Ball", {5, 0, 0}, 1.0f);
    physics_test::Box(tw.world(), "Crate", {10, 0, 0}, {1, 1, 1});

    // Passes 0.3 above the ball's centre. The crate spans y from -0.5 to 0.5 and lies on the same
    // line, so this also needs the nearer ball to win.
    const auto grazing = Physics::Raycast({0, 0.3f, 0}, {1, 0, 0});
    ASSERT_TRUE(grazing.has_value());
    // On the unit sphere, y = 0.3 leaves sqrt(1 - 0.09), about 0.954, along x, so the ray enters
    // at about 4.046.
    const float x = 5.0f - std::sqrt(1.0f - 0.09f);
    EXPECT_NEAR(grazing->distance, x, 1e-3f);
    EXPECT_NEAR(glm::length(grazing->point - Vec3(x, 0.3f, 0)), 0.0f, 1e-3f);
    // With a radius of 1, surface point minus centre is already a unit vector: about (-0.954, 0.3,
    // 0), pointing back against the ray.
    EXPECT_NEAR(glm::length(grazing->normal - Vec3(x - 5.0f, 0.3f, 0)), 0.0f, 1e-3f);

    // The top face is at y = 0.5, so the way down from 5 is 4.5. The ball ends at x = 6 and is not
    // in the path.
    const auto down = Physics::Raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::length(down->normal - Vec3(0, 1, 0)), 0.0f, 1e-3f);
}

// --- shape sizes ----------------------------------------------------------------------------

struct SizeCase {
    const char* name;
    // Decides which of the dimensions below are used; the others are placeholders in the case
    // list.
    engine::ColliderShape::Kind kind;
    // For spheres and capsules.
    float radius;
    // For capsules, as is axis.
    float height;
    int axis;
    // For boxes.
    Vec3 size;
    // Offset of the shape in the object's own space, so it turns with the object.
    Vec3 center;
    Vec3 scale;
    Vec3 euler;
    Vec3 origin; // rays run toward the object at (10, 0, 0)
    // Distance from origin to the first surface met, from which the shape's extent on that side
    // can be read.
    float distance;
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c) {
    return os << c.name;
}

class ShapeSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Measures a shape from outside: the ray aims at the object's position, so the distance to that
// position minus the hit distance is how far the shape reaches toward the origin.
TEST_P(ShapeSizeTest, ScaleAxisAndCentreGiveTheShapeItsSize) {
    const SizeCase& c = GetParam();
    test::TestWorld tw{0.02f};
    engine::SceneObject* object = tw->CreateObject("Shape");
    object->transform().setPosition({10, 0, 0});
    // Scale and rotation are in place before the collider exists, and the dimensions are set after
    // it is added, so the size must combine both.
    object->transform().setLocalScale(c.scale);
    object->transform().setRotation(engine::math::FromEulerDegrees(c.euler));
    using Kind = engine::ColliderShape::Kind;
    if (c.kind == Kind::Sphere) {
        auto* s = object->AddComponent<engine::SphereCollider>();
        s->setRadius(c.radius);
        s->setCenter(c.center);
    } else if (c.kind == Kind::Capsule) {
        auto* s = object->AddComponent<engine::CapsuleCollider>();
        s->setRadius(c.radius);
        s->setHeight(c.height);
        s->setDirection(c.axis);
        s->setCenter(c.center);
    } else {
        auto* s = object->AddComponent<engine::BoxCollider>();
        s->setSize(c.size);
        s->setCenter(c.center);
    }

    // The direction is the whole 10 or 14.1 unit offset, not a unit vector. The expected distances
    // are still world units.
    const auto hit = Physics::Raycast(c.origin, Vec3(10, 0, 0) - c.origin);

    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
}

using Kind = engine::ColliderShape::Kind;
const Vec3 kOne{1.0f};
const Vec3 kNone{0.0f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizeTest,
    ::testing::Values(
        SizeCase{"SphereStretchedByItsLargestScale",
                 Kind::Sphere,
                 0.5f,
                 0,
                 0,
                 kOne,
                 kNone,
                 {1, 3, 1},
                 kNone,
                 kNone,
                 8.5f},
        SizeCase{"SphereCentreOffset", Kind::Sphere, 0.5f, 0, 0, kOne, {-1, 0, 0}, kOne, kNone, kNone, 8.5f},
        // Yaw 90 turns -z into -x.
        SizeCase{"SphereCentreTurnsWithTheObject",
                 Kind::Sphere,
                 0.5f,
                 0,
                 0,
                 kOne,
                 {0, 0, -1},
                 kOne,
                 {0, 90, 0},
                 kNone,
                 8.5f},
        SizeCase{"CapsuleAlongXHitOnItsCap", Kind::Capsule, 0.5f, 3, 0, kOne, kNone, kOne, kNone, kNone,
                 8.5f},
        SizeCase{"CapsuleAlongYHitOnItsSide", Kind::Capsule, 0.5f, 3, 1, kOne, kNone, kOne, kNone, kNone,
                 9.5f},
        SizeCase{"CapsuleAlongYHitOnItsTop",
                 Kind::Capsule,
                 0.5f,
                 3,
                 1,
                 kOne,
                 kNone,
                 kOne,
                 kNone,
                 {10, 10, 0},
                 8.5f},
        SizeCase{"CapsuleAlongZHitOnItsCap",
                 Kind::Capsule,
                 0.5f,
                 3,
                 2,
                 kOne,
                 kNone,
                 kOne,
                 kNone,
                 {10, 0, -10},
                 8.5f},
        SizeCase{
            "ShortCapsuleIsABall", Kind::Capsule, 0.5f, 0.5f, 1, kOne, kNone, kOne, kNone, {10, 10, 0}, 9.5f},
        SizeCase{"CapsuleRadiusTakesTheCrossScale",
                 Kind::Capsule,
                 0.5f,
                 2,
                 1,
                 kOne,
                 kNone,
                 {2, 1, 1},
                 kNone,
                 kNone,
                 9.0f},
        SizeCase{"CapsuleHeightTakesTheAxisScale",
                 Kind::Capsule,
                 0.5f,
                 2,
                 1,
                 kOne,
                 kNone,
                 {1, 2, 1},
                 kNone,
                 {10, 10, 0},
                 8.0f},
        SizeCase{"BoxScaled", Kind::Box, 0, 0, 0, kOne, kNone, {4, 1, 1}, kNone, kNone, 8.0f},
        SizeCase{"BoxTurned", Kind::Box, 0, 0, 0, {4, 1, 1}, kNone, kOne, {0, 90, 0}, kNone, 9.5f},
        SizeCase{"BoxCentreOffset", Kind::Box, 0, 0, 0, kOne, {0, 2, 0}, kOne, kNone, {10, 10, 0}, 7.5f}),
    [](const auto& param) { return std::string(param.param.name); });

// --- overlaps -------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    Vec3 center;
    float radius;
    LayerMask mask;
    bool includeTriggers;
    // Names in registration order, not by distance.
    Names found;
};

std::ostream& operator<<(std::ostream& os, const OverlapCase& c) {
    return os << c.name;
}

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {
protected:
    // Around the origin, each surface 1.5 from it except D and B (2.5); registered D, A, C, T, B.
    void SetUp() override {
        // Registered first though it is among the farthest, so a result sorted by distance would
        // not put it first.
        physics_test::Sphere(tw.world(), "D", {0, 0, 3}, 0.5f);
        physics_test::Box(tw.world(), "A", {2, 0, 0}, {1, 1, 1}, false, 8);
        physics_test::Capsule(tw.world(), "C", {-2, 0, 0}, 0.5f, 2.0f, 1);
        physics_test::Sphere(tw.world(), "T", {0, 0, -2}, 0.5f, true);
        // Shares layer 8 with A but is farther out, so the OneLayer case depends on both mask and
        // radius.
        physics_test::Sphere(tw.world(), "B", {0, 3, 0}, 0.5f, false, 8);
    }
    test::TestWorld tw{0.02f};
};

TEST_P(OverlapTest, FindsEachTouchedColliderOnceInRegistrationOrder) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(c.center, c.radius, c.mask, c.includeTriggers)), c.found);
}

// Radius 1.6 passes the surfaces at 1.5 but not those at 2.5, 3.0 reaches all five and 1.4 none.
// In PointInsideABox the radius is zero, yet a centre inside the box (x from 1.5 to 2.5) counts as
// touching. In NegativeRadius the centre is inside A as well, and still nothing is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"Reaching", {0, 0, 0}, 1.6f, engine::AllLayers, true, {"A", "C", "T"}},
                      OverlapCase{"WithoutTriggers", {0, 0, 0}, 1.6f, engine::AllLayers, false, {"A", "C"}},
                      OverlapCase{"OneLayer", {0, 0, 0}, 1.6f, LayerBit(8), true, {"A"}},
                      OverlapCase{
                          "Everything", {0, 0, 0}, 3.0f, engine::AllLayers, true, {"D", "A", "C", "T", "B"}},
                      OverlapCase{"ShortOfAll", {0, 0, 0}, 1.4f, engine::AllLayers, true, {}},
                      OverlapCase{"PointInsideABox", {2.2f, 0.1f, 0}, 0.0f, engine::AllLayers, true, {"A"}},
                      OverlapCase{"NegativeRadius", {2, 0, 0}, -1.0f, engine::AllLayers, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- this frame's changes -------------------------------------------------------------------

TEST(QueryFreshnessTest, QueriesSeeCreationsMovesResizesAndSwitchesOfTheSameFrame) {
    // The world steps once and then never again, so each query below has to pick up the change
    // made just before it without help from a step.
    test::TestWorld tw{0.02f};
    tw.Step();
    // A small probe, so a match means the collider is practically at that point.
    const auto foundAt = [](const Vec3& at) { return NamesOf(Physics::OverlapSphere(at, 0.1f)); };

    engine::SceneObject* parent = tw->CreateObject("Parent");
    engine::SphereCollider* ball =
        physics_test::Sphere(tw.world(), "Ball", {5, 0, 0}, 0.5f, false, 0, parent);
    EXPECT_EQ(foundAt({5, 0, 0}), Names{"Ball"}) << "just created";

    ball->transform().setPosition({8, 0, 0});
    EXPECT_EQ(foundAt({5, 0, 0}), Names{}) << "moved away";
    EXPECT_EQ(foundAt({8, 0, 0}), Names{"Ball"}) << "moved here";

    // The ball's own transform is not touched; moving the parent by 10 along z takes it from (8,
    // 0, 0) to (8, 0, 10).
    parent->transform().setPosition({0, 0, 10});
    EXPECT_EQ(foundAt({8, 0, 10}), Names{"Ball"}) << "carried by its parent";

    ball->setRadius(2.0f);
    // 1.9 from the centre: inside the new radius of 2 and well beyond the old 0.5.
    EXPECT_EQ(foundAt({9.9f, 0, 10}), Names{"Ball"}) << "grown";

    ball->gameObject().setLayer(5);
    // Both masks are tried, as a collider left in its old layer as well would pass the first check
    // alone.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({8, 0, 10}, 0.1f, LayerBit(5))), Names{"Ball"}) << "new layer";
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({8, 0, 10}, 0.1f, LayerBit(0))), Names{}) << "old layer";

    ball->setEnabled(false);
    EXPECT_EQ(foundAt({8, 0, 10}), Names{}) << "disabled";
    // Enabled again before the parent is switched off, so the empty result that follows comes from
    // the parent alone.
    ball->setEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(foundAt({8, 0, 10}), Names{}) << "inactive";
    parent->SetActive(true);
    EXPECT_EQ(foundAt({8, 0, 10}), Names{"Ball"}) << "active again";
}

TEST(QueryFreshnessTest, TheCollidersOfADynamicBodyAreFoundOneByOneWhereTheBodyIs) {
    test::TestWorld tw{0.02f};
    // The body sits on the parent and the two colliders on child objects without a body of their
    // own. They must be reported under their own names and move with the parent.
    engine::SceneObject* body = tw->CreateObject("Body");
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    // Without this the body would also fall, and the expected heights would not hold.
    rigidbody->setUseGravity(false);
    rigidbody->setVelocity({1, 0, 0});
    physics_test::Sphere(tw.world(), "Head", {0, 2, 0}, 0.5f, false, 0, body);
    physics_test::Sphere(tw.world(), "Feet", {0, 0, 0}, 0.5f, false, 0, body);

    tw.Step(50); // one second at 1 m/s

    std::vector<std::string> hits;
    // Drops from y = 5 at x = 1, where the body has arrived. Head's top is at 2.5 and Feet's at
    // 0.5, so the distances are 2.5 and 4.5.
    for (const engine::RaycastHit& hit : Physics::RaycastAll({1, 5, 0}, {0, -1, 0})) {
        // Distance in rounded tenths, so small float errors do not change the text: 2.5 becomes
        // 25.
        hits.push_back(hit.collider->gameObject().name() + "@" +
                       std::to_string(std::lround(hit.distance * 10)));
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"Head@25", "Feet@45"}));
    // Head is 2 above this point, so a query that treated the body as one shape would give a
    // different answer.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({1, 0, 0}, 0.1f)), Names{"Feet"});
}

} // namespace
