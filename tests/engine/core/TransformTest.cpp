/*
 * Checks how transforms turn local position, rotation and scale into world values and back,
 * through chains of parents. The fixture's Make builds the chains: it creates an object in the
 * test's world and then sets its local values, so the numbers passed to it are relative to the
 * parent. Reparenting, kept world values, refused cycles and lookup by name are tried on small
 * hierarchies; the parameterized reparenting test makes its own world. Vectors are compared by
 * component, and rotations without regard to the quaternion's sign.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

constexpr float Tolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// Same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    // For unit quaternions the dot is the cosine of half the angle between them, and q and -q are
    // the same rotation, hence abs. A dot of 0.9999 still passes, which is an angle of about 1.6
    // degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, Tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Vec3 position, Vec3 eulerDegrees = Vec3(0.0f), Vec3 scale = Vec3(1.0f),
                    Transform* parent = nullptr) {
        Transform& t = tw->CreateObject(name, parent ? &parent->gameObject() : nullptr)->transform();
        t.setLocalPosition(position);
        t.setLocalRotation(math::FromEulerDegrees(eulerDegrees));
        t.setLocalScale(scale);
        return t;
    }
    test::TestWorld tw;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    // Yaw 90 degrees turns local +x into world -z.
    Transform& root = Make("Root", {10, 0, 0}, {0, 90, 0}, Vec3(2.0f));
    Transform& child = Make("Child", {1, 0, 0}, {0, 90, 0}, Vec3(1.0f), &root);
    Transform& leaf = Make("Leaf", {0, 0, 1}, {}, Vec3(0.5f), &child);

    // The root scales (1, 0, 0) to (2, 0, 0), its yaw turns that to (0, 0, -2), and its position
    // is added last. The two yaws of 90 degrees add up to 180.
    ExpectNear(child.position(), {10, 0, -2});
    ExpectSameRotation(child.rotation(), math::FromEulerDegrees({0, 180, 0}));
    ExpectNear(child.forward(), {0, 0, -1});
    ExpectNear(child.lossyScale(), Vec3(2.0f));
    // The leaf's (0, 0, 1) is doubled by the root's scale and turned half round to (0, 0, -2),
    // then added to the child's (10, 0, -2). Its scale is 2 * 1 * 0.5 = 1.
    ExpectNear(leaf.position(), {10, 0, -4});
    ExpectNear(leaf.lossyScale(), Vec3(1.0f));
}

TEST_F(TransformTest, WorldSettersAndInverseUndoTheForwardMapping) {
    Transform& root = Make("Root", {3, -1, 2}, {30, 45, 10}, {2, 1, 0.5f});
    Transform& child = Make("Child", {0, 0, 0}, {0, -20, 0}, Vec3(1.5f), &root);
    const Vec3 target(-4.0f, 7.0f, 1.5f);
    const Quat facing = math::FromEulerDegrees({0, 200, 15});

    // Both setters take world values, so they have to undo the root's turn and uneven scale to
    // find the local ones. Setting the rotation second must leave the position as it was.
    child.setPosition(target);
    child.setRotation(facing);

    ExpectNear(child.position(), target);
    ExpectSameRotation(child.rotation(), facing);
    ExpectNear(root.InverseTransformPoint(root.TransformPoint({1, 2, 3})), {1, 2, 3});
    // The target is now the child's own origin, so the inner call gives about (0, 0, 0) and the
    // outer one has to lead back.
    ExpectNear(child.TransformPoint(child.InverseTransformPoint(target)), target);
}

// The placement of the new parent; the label names the test and stands for the case in failure
// output.
struct ReparentCase {
    const char* label;
    Vec3 parentPosition;
    Vec3 parentEuler;
    Vec3 parentScale;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.label;
}

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentTest, KeepsTheWorldPlacementByDefaultAndTheLocalOneWhenAsked) {
    const ReparentCase c = GetParam();
    test::TestWorld tw;
    Transform& oldParent = tw->CreateObject("Old")->transform();
    oldParent.setLocalPosition({1, 2, 3});
    oldParent.setLocalRotation(math::FromEulerDegrees({0, 30, 0}));
    Transform& mover = tw->CreateObject("Mover", &oldParent.gameObject())->transform();
    mover.setLocalPosition({0.5f, 0, -2});
    mover.setLocalRotation(math::FromEulerDegrees({10, 0, 0}));
    Transform& newParent = tw->CreateObject("New")->transform();
    newParent.setLocalPosition(c.parentPosition);
    newParent.setLocalRotation(math::FromEulerDegrees(c.parentEuler));
    newParent.setLocalScale(c.parentScale);
    // The world values are taken before the move, since they are what the default SetParent has to
    // preserve.
    const Vec3 worldPosition = mover.position();
    const Quat worldRotation = mover.rotation();
    const Vec3 worldScale = mover.lossyScale();

    mover.SetParent(&newParent);
    EXPECT_EQ(mover.parent(), &newParent);
    EXPECT_TRUE(oldParent.children().empty());
    ASSERT_EQ(newParent.children().size(), 1u);
    ExpectNear(mover.position(), worldPosition);
    ExpectSameRotation(mover.rotation(), worldRotation);
    ExpectNear(mover.lossyScale(), worldScale);

    const Vec3 local = mover.localPosition();
    // With false the local values are kept, so the world placement changes with the parent
    // instead.
    mover.SetParent(&oldParent, false);
    ExpectNear(mover.localPosition(), local);

    // A root has nothing above it, so its local position is its world position.
    mover.SetParent(nullptr);
    ExpectNear(mover.localPosition(), mover.position());
}

// The parent scales are uniform: an uneven scale above a turned child can give a shear, which
// position, rotation and scale cannot express.
INSTANTIATE_TEST_SUITE_P(Transform, ReparentTest,
                         ::testing::Values(ReparentCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           ReparentCase{"Moved", {-5, 4, 9}, {0, 0, 0}, {1, 1, 1}},
                                           ReparentCase{"Turned", {2, 0, 0}, {25, -70, 5}, {1, 1, 1}},
                                           ReparentCase{"Scaled", {0, 1, 0}, {0, 90, 0}, {2, 2, 2}}),
                         [](const ::testing::TestParamInfo<ReparentCase>& p) {
                             // GoogleTest accepts just letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return std::string(p.param.label);
                         });

// World values are kept between reads: each change above (or at) a transform that was read before
// shows in the next read of a grandchild, as a walk up the parents would give it.
TEST_F(TransformTest, AReadAfterAnyChangeAboveSeesTheChange) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing; the transforms
        // they change are passed in.
        void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
        Vec3 leafPosition;
    };
    // Before each change the leaf is at (1, 0, 0) + (0, 0, 1) = (1, 0, 1). Doubling the root's
    // scale therefore gives (2, 0, 2), and moving the middle under the other at (4, 5, 0) with its
    // local values kept gives (5, 5, 1).
    const Case cases[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.setPosition({10, 0, 0});
         },
         {11, 0, 1}},
        {"middle turned a quarter",
         [](Transform&, Transform& m, Transform&, Transform&) {
             // The quarter turn takes the leaf's local +z to +x, so (1, 0, 0) + (1, 0, 0) = (2, 0,
             // 0); the middle itself stays in place.
             m.setLocalRotation(math::FromEulerDegrees({0, 90, 0}));
         },
         {2, 0, 0}},
        {"root scaled",
         [](Transform& r, Transform&, Transform&, Transform&) { r.setLocalScale(Vec3(2.0f)); },
         {2, 0, 2}},
        {"middle put under another",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); },
         {5, 5, 1}},
        {"leaf moved in its parent",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.setLocalPosition({0, 0, 3});
         },
         {1, 0, 3}},
    };
    // Each case builds four new objects in the same world, so a change made by one case does not
    // reach the next. The names repeat, which is harmless as the objects are held by reference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Transform& root = Make("Root", {0, 0, 0});
        Transform& middle = Make("Middle", {1, 0, 0}, Vec3(0.0f), Vec3(1.0f), &root);
        Transform& leaf = Make("Leaf", {0, 0, 1}, Vec3(0.0f), Vec3(1.0f), &middle);
        Transform& other = Make("Other", {4, 5, 0});
        ExpectNear(leaf.position(), {1, 0, 1}); // read, so kept
        c.apply(root, middle, leaf, other);
        ExpectNear(leaf.position(), c.leafPosition);
        ExpectNear(leaf.lossyScale(), Vec3(std::string(c.change) == "root scaled" ? 2.0f : 1.0f));
    }
}

TEST_F(TransformTest, RefusesToBecomeItsOwnAncestor) {
    Transform& root = Make("Root", {});
    Transform& child = Make("Child", {}, {}, Vec3(1.0f), &root);
    Transform& grandchild = Make("Grandchild", {}, {}, Vec3(1.0f), &child);

    // Either call would close a loop of parents with no root, and a walk up the parents would not
    // end. The refused calls leave the hierarchy as it was.
    root.SetParent(&grandchild);
    root.SetParent(&root);

    EXPECT_EQ(root.parent(), nullptr);
    // IsChildOf counts ancestors further up too: root is the grandparent here.
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_TRUE(grandchild.children().empty());
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
    Transform& root = Make("Root", {});
    Transform& a = Make("A", {}, {}, Vec3(1.0f), &root);
    // B exists but has no children, so the lookup of B/Deep has to fail at its second step and not
    // fall back on the Deep under A.
    Make("B", {}, {}, Vec3(1.0f), &root);
    Transform& deep = Make("Deep", {}, {}, Vec3(1.0f), &a);

    EXPECT_EQ(root.Find("A/Deep"), &deep);
    EXPECT_EQ(root.Find("A"), &a);
    EXPECT_EQ(root.Find("B/Deep"), nullptr);
    EXPECT_EQ(tw->Find("Root/A/Deep"), &deep.gameObject());
    EXPECT_EQ(tw->Find("A"), nullptr) << "the world searches from the roots";
}

} // namespace
