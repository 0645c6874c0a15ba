/*
 * Checks how dynamic and kinematic bodies move under gravity, forces, constraints, collisions and
 * direct transform changes. Each test builds a ball in the fixture's world, sets up its body,
 * steps a known number of frames and compares transform and velocity with values worked out by
 * hand. Since a frame is one fixed step of kStep seconds, step counts convert directly to time.
 * Contact calls go through the shared journal, which the fixture clears before each test. The
 * static Physics functions act on the current world, so creating a second world redirects them.
 */
#include "engine/physics/Rigidbody.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vec3;
using physics_test::ContactRecorder;

// 50 steps make one second.
constexpr float kStep = 0.02f;

// The parameterised fixtures below derive from this and add WithParamInterface, because
// TestWithParam would bring in a second ::testing::Test base.
class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override { test::Journal::Clear(); }

    // A ball of radius 0.5 with a dynamic body, gravity on.
    Rigidbody* Ball(const std::string& name, const Vec3& at) {
        engine::SphereCollider* sphere = physics_test::Sphere(tw.world(), name, at, 0.5f);
        // The collider is already on the object when the body is added.
        return sphere->gameObject().AddComponent<Rigidbody>();
    }

    // One frame is exactly one fixed step.
    test::TestWorld tw{kStep};
};

// Bullet integrates velocity first, then position: after n steps v = n g dt and the drop is
// g dt² n (n + 1) / 2.
Vec3 DropAfter(int steps, const Vec3& gravity) {
    // For 50 steps the factor is 0.0004 * 1275 = 0.51, so default gravity gives a drop of 5.003,
    // not the 4.905 of the continuous formula. The 1e-3 tolerance in the tests tells the two
    // apart.
    return gravity * (kStep * kStep * static_cast<float>(steps * (steps + 1)) / 2.0f);
}

struct FallCase {
    const char* name;
    std::optional<Vec3> gravity; // world setting; none keeps the default
    bool useGravity;
    bool isKinematic;
    Vec3 expectedDrop;
};

std::ostream& operator<<(std::ostream& os, const FallCase& c) {
    return os << c.name;
}

class FallTest : public RigidbodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FiftyStepsMoveTheBodyAsGravitySays) {
    const FallCase& c = GetParam();
    // The fixture has already created its world, so the setting lands on that one and is gone with
    // it for the next case.
    if (c.gravity) {
        engine::Physics::setGravity(*c.gravity);
    }
    Rigidbody* body = Ball("Ball", {0, 10, 0});
    body->setUseGravity(c.useGravity);
    body->setIsKinematic(c.isKinematic);

    tw.Step(50);

    const Vec3 position = body->transform().position();
    EXPECT_NEAR(position.x, c.expectedDrop.x, 1e-3f);
    EXPECT_NEAR(position.y, 10.0f + c.expectedDrop.y, 1e-3f);
    EXPECT_NEAR(position.z, c.expectedDrop.z, 1e-3f);
    // For a kinematic body only the position is checked.
    if (!c.isKinematic) {
        const Vec3 g = c.useGravity ? c.gravity.value_or(Vec3(0, -9.81f, 0)) : Vec3(0.0f);
        // 50 * kStep is one second, so the velocity should equal g itself.
        EXPECT_NEAR(glm::length(body->velocity() - g * (50 * kStep)), 0.0f, 1e-3f);
    }
}

// SettableGravity moves sideways too: 0.51 * (2, -1, 0) = (1.02, -0.51, 0).
INSTANTIATE_TEST_SUITE_P(
    Gravity, FallTest,
    ::testing::Values(FallCase{"DefaultGravity", std::nullopt, true, false, DropAfter(50, {0, -9.81f, 0})},
                      FallCase{"SettableGravity", Vec3(2, -1, 0), true, false, DropAfter(50, {2, -1, 0})},
                      FallCase{"GravityOff", std::nullopt, false, false, Vec3(0.0f)},
                      FallCase{"KinematicStays", std::nullopt, true, true, Vec3(0.0f)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, GravityDefaultsToEarthsAndIsKeptPerWorld) {
    EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -9.81f, 0));
    engine::Physics::setGravity({0, -1, 0});
    // Reads the value from the world's own service, showing that the static setter wrote there.
    EXPECT_EQ(tw->GetService<engine::PhysicsWorld>().gravity(), Vec3(0, -1, 0));
    test::TestWorld other{kStep}; // current world now
    // The new world starts from the default, so the -1 set above did not carry over.
    EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -9.81f, 0));
}

struct ConstraintCase {
    const char* name;
    RigidbodyConstraints mask;
    // Indexed x, y, z, and written out by hand so the test does not derive its expectation from
    // the mask.
    bool positionFrozen[3];
    bool rotationFrozen[3];
};

std::ostream& operator<<(std::ostream& os, const ConstraintCase& c) {
    return os << c.name;
}

class ConstraintTest : public RigidbodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesNeitherMoveNorTurn) {
    const ConstraintCase& c = GetParam();
    Rigidbody* body = Ball("Ball", {1, 5, -2});
    body->setUseGravity(false);
    body->setVelocity({3, 2, -1});
    body->setAngularVelocity({1, -2, 3});
    // Set after the velocities, so freezing an axis must also cancel motion the body already has.
    body->setConstraints(c.mask);
    const Vec3 start = body->transform().position();
    const engine::Vec3 startEuler = engine::math::ToEulerDegrees(body->transform().rotation());

    tw.Step(20);

    const Vec3 position = body->transform().position();
    const Vec3 spin = body->angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        if (c.positionFrozen[axis]) {
            // Exact, as a frozen axis must not drift at all.
            EXPECT_EQ(position[axis], start[axis]) << "position axis " << axis;
            EXPECT_EQ(body->velocity()[axis], 0.0f) << "velocity axis " << axis;
        } else {
            // 20 steps are 0.4 s, and the slowest axis moves at 1 m/s, so a free axis covers about
            // 0.4.
            EXPECT_GT(std::abs(position[axis] - start[axis]), 0.1f) << "position axis " << axis;
        }
        if (c.rotationFrozen[axis]) {
            EXPECT_EQ(spin[axis], 0.0f) << "spin axis " << axis;
        } else {
            EXPECT_NE(spin[axis], 0.0f) << "spin axis " << axis;
        }
    }
    // With one rotation axis free the orientation does change, so it is compared only when all
    // three are locked.
    const bool allRotationFrozen = c.rotationFrozen[0] && c.rotationFrozen[1] && c.rotationFrozen[2];
    if (allRotationFrozen) {
        const Vec3 euler = engine::math::ToEulerDegrees(body->transform().rotation());
        EXPECT_NEAR(glm::length(euler - startEuler), 0.0f, 1e-3f);
    }
}

// The two raw masks are sums of flags: 84 = 64 + 16 + 4 and 30 = 16 + 8 + 4 + 2. They share 4 and
// 16, which matches what the two cases have in common: position y and rotation x.
INSTANTIATE_TEST_SUITE_P(
    Masks, ConstraintTest,
    ::testing::Values(
        ConstraintCase{"None", RigidbodyConstraints::None, {false, false, false}, {false, false, false}},
        ConstraintCase{
            "PositionY", RigidbodyConstraints::FreezePositionY, {false, true, false}, {false, false, false}},
        ConstraintCase{
            "Bullet84", static_cast<RigidbodyConstraints>(84), {false, true, false}, {true, false, true}},
        ConstraintCase{
            "Orbit30", static_cast<RigidbodyConstraints>(30), {true, true, true}, {true, false, false}},
        ConstraintCase{"FreezeRotation",
                       RigidbodyConstraints::FreezeRotation,
                       {false, false, false},
                       {true, true, true}},
        ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, {true, true, true}, {true, true, true}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, ALevelBulletLaunchedSlightlyUpwardKeepsItsHeight) {
    Rigidbody* body = Ball("Bullet", {0, 1, 0});
    body->setUseGravity(false);
    // The 0.2 upward would lift the ball by 0.1 over 25 steps. The mask freezes position y, so
    // that part is dropped while z keeps its full speed and covers 2.5.
    body->setVelocity({0, 0.2f, 5});
    body->setConstraints(static_cast<RigidbodyConstraints>(84));

    tw.Step(25);

    EXPECT_EQ(body->transform().position().y, 1.0f);
    EXPECT_NEAR(body->transform().position().z, 5.0f * 25 * kStep, 1e-4f);
    EXPECT_EQ(body->velocity(), Vec3(0, 0, 5));
}

struct ForceCase {
    const char* name;
    engine::ForceMode mode;
    // Tells the modes that act at once from those that wait for the next step.
    float velocityBeforeStep; // x, right after AddForce
    float velocityAfterStep;
};

std::ostream& operator<<(std::ostream& os, const ForceCase& c) {
    return os << c.name;
}

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, EachModeReadsItsVectorAsDocumented) {
    const ForceCase& c = GetParam();
    Rigidbody* body = Ball("Ball", {0, 0, 0});
    body->setUseGravity(false);
    // Any mass other than 1 will do: it makes Force differ from Acceleration, and Impulse from
    // VelocityChange.
    body->setMass(2.0f);

    body->AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(body->velocity().x, c.velocityBeforeStep, 1e-5f);
    tw.Step();
    EXPECT_NEAR(body->velocity().x, c.velocityAfterStep, 1e-5f);
    tw.Step(); // a force lasts one step
    EXPECT_NEAR(body->velocity().x, c.velocityAfterStep, 1e-5f);
}

// With a mass of 2, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, both after
// the step. Impulse gives 10 / 2 = 5 and VelocityChange 10 immediately, and the step adds nothing
// more.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(ForceCase{"Force", engine::ForceMode::Force, 0.0f, 10.0f / 2.0f * kStep},
                      ForceCase{"Acceleration", engine::ForceMode::Acceleration, 0.0f, 10.0f * kStep},
                      ForceCase{"Impulse", engine::ForceMode::Impulse, 5.0f, 5.0f},
                      ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, AKinematicBodyIgnoresForcesAndFallsOnceMadeDynamic) {
    Rigidbody* body = Ball("Ball", {0, 10, 0});
    body->setIsKinematic(true);
    // Must be discarded, not saved up: if it were applied once the body turns dynamic, the ball
    // would shoot upward instead of falling.
    body->AddForce({0, 100, 0}, engine::ForceMode::VelocityChange);
    tw.Step(10);
    EXPECT_EQ(body->transform().position(), Vec3(0, 10, 0));

    body->setIsKinematic(false);
    tw.Step(10);
    // Ten steps from rest drop it by 0.0004 * 55 * 9.81, about 0.216. The steps spent kinematic
    // must not have built up any speed.
    EXPECT_NEAR(body->transform().position().y, 10.0f + DropAfter(10, {0, -9.81f, 0}).y, 1e-3f);
}

TEST_F(RigidbodyTest, ABallLandsOnTheFloorAndReportsOneCollisionWithAnUpwardNormal) {
    // Centre at -0.5 and height 1 put the top face at y = 0, so the ball rests with its centre at
    // 0.5.
    physics_test::Box(tw.world(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* body = Ball("Ball", {0, 3, 0});
    auto* recorder = body->gameObject().AddComponent<ContactRecorder>();

    // The fall of 2.5 takes about 0.7 s, which leaves over a second to settle. A bounce that broke
    // contact would show up as an exit or a second enter.
    tw.StepSeconds(2.0f);

    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(test::Journal::Count("Ball:CollisionEnter:Floor"), 1u);
    EXPECT_EQ(test::Journal::Count("Ball:CollisionExit:Floor"), 0u);
    ASSERT_FALSE(recorder->collisions.empty());
    const ContactRecorder::Kept& enter = recorder->collisions.front();
    EXPECT_EQ(enter.call, "CollisionEnter");
    // Upward for the ball that receives the call, so it points from the floor toward the ball.
    EXPECT_NEAR(enter.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(enter.point.y, 0.0f, 0.1f);     // halfway into the first step's overlap
    EXPECT_LT(enter.relativeVelocity.y, -5.0f); // falling onto it at about 7 m/s
    // The resting ball still gets stay calls at the end of the run.
    EXPECT_EQ(recorder->collisions.back().call, "CollisionStay");
}

TEST_F(RigidbodyTest, SettingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
    Rigidbody* body = Ball("Ball", {0, 0, 0});
    body->setUseGravity(false);
    body->setVelocity({1, 0, 0});
    tw.Step(5);

    // By now the body has moved 0.1 along x. The step must start from the new position and not
    // write the old one back.
    body->transform().setPosition({10, 0, 0});
    tw.Step();

    // One step at 1 m/s on top of the teleport: 10 + 0.02.
    EXPECT_NEAR(body->transform().position().x, 10.0f + kStep, 1e-5f);
    EXPECT_EQ(body->velocity(), Vec3(1, 0, 0));
}

TEST_F(RigidbodyTest, AFrozenBodyUnderATurningParentIsCarriedAlong) {
    engine::SceneObject* carrier = tw->CreateObject("Carrier");
    engine::SphereCollider* fist =
        physics_test::Sphere(tw.world(), "Fist", {2, 0, 0}, 0.3f, true, 6, carrier);
    auto* body = fist->gameObject().AddComponent<Rigidbody>();
    body->setIsKinematic(false);
    // Freezes position on all axes and rotation about x. The freeze must hold back the
    // simulation's own motion but not the movement inherited from the parent.
    body->setConstraints(static_cast<RigidbodyConstraints>(30));
    body->setUseGravity(false);

    for (int i = 1; i <= 9; ++i) {
        // Sets the absolute yaw in 10 degree stages, one per step, ending at 90.
        carrier->transform().setRotation(engine::math::FromEulerDegrees({0, 10.0f * i, 0}));
        tw.Step();
    }

    // Yaw 90 turns +x into -z.
    const Vec3 at = fist->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
    // The physics side must have followed as well as the transform. The fist is a trigger on layer
    // 6, so this also relies on the default arguments including both.
    ASSERT_EQ(engine::Physics::OverlapSphere({0, 0, -2}, 0.1f).size(), 1u);
}

} // namespace
