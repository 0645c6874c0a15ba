/*
 * Checks where particles are born, how they move and whether a seed repeats them. The space tests
 * move and turn an emitter with and without live particles, and compare the result with positions
 * worked out by hand. The shape tests emit many particles at once and measure them before a frame
 * passes, so they see the birth state. The seed test records a run with many settings switched on
 * and compares whole runs. The emitters start from shared plain settings, and each test then sets
 * the values it depends on.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/effects/ParticleEffect.h"

#include "tests/engine/effects/ParticleTestEmitter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleEffect;
using engine::ParticleShape;
using engine::ParticleSpace;
using engine::Quat;
using engine::Vec3;

Quat Yaw(float degrees) {
    return engine::math::FromEulerDegrees({0.0f, degrees, 0.0f});
}

// The follows flag selects which of the two expected results applies in the first test below.
struct SpaceCase {
    const char* name;
    ParticleSpace space;
    bool follows;
};

class ParticleSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

// One particle on a ring of 1 m around an emitter at (2, 0, 0), which then moves 3 m along z and
// turns a quarter about the vertical.
TEST_P(ParticleSpaceTest, LocalParticlesAreCarriedByTheEmitterAndWorldOnesStay) {
    const SpaceCase& c = GetParam();
    test::TestWorld world;
    ParticleEffect* fx = test::MakeEmitter(world.world(),
                                           [&](ParticleEffect& e) {
                                               test::PlainSettings(e);
                                               e.shape = ParticleShape::Ring;
                                               e.shapeRadius = 1.0f;
                                               e.startVelocity = {1.0f, 0.0f, 0.0f};
                                               e.simulationSpace = c.space;
                                           },
                                           {2.0f, 0.0f, 0.0f});
    world.Step();
    fx->Emit(1);
    // Copied, because the step below changes the particle's position.
    const Vec3 born = fx->particles()[0].position;
    const Vec3 moved{0.0f, 0.0f, 3.0f};

    fx->transform().setPosition(Vec3{2.0f, 0.0f, 0.0f} + moved);
    fx->transform().setRotation(Yaw(90.0f));
    world.Step();
    const engine::Particle& p = fx->particles()[0];
    const float dt = world.dt();
    if (c.follows) {
        // A particle born at (3, 0, 0) has the offset (1, 0, 0), which the turn makes (0, 0, -1).
        // With the emitter at (2, 0, 3) it is carried to (2, 0, 2) and then flies dt further along
        // -z, since its velocity was turned as well.
        const Vec3 offset = Yaw(90.0f) * (born - Vec3{2.0f, 0.0f, 0.0f});
        const Vec3 velocity = Yaw(90.0f) * Vec3{1.0f, 0.0f, 0.0f};
        const Vec3 expected = Vec3{2.0f, 0.0f, 0.0f} + moved + offset + velocity * dt;
        EXPECT_NEAR(glm::length(p.position - expected), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity - velocity), 0.0f, 1e-5f) << "turned with the emitter";
    } else {
        // In world space the emitter's move has no effect: a particle born at (3, 0, 0) is at (3 +
        // dt, 0, 0) after the frame.
        EXPECT_NEAR(glm::length(p.position - (born + Vec3{dt, 0.0f, 0.0f})), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity - Vec3{1.0f, 0.0f, 0.0f}), 0.0f, 1e-6f);
    }
    // A new particle is born around the emitter where it is now, in either space.
    fx->Emit(1);
    // No frame has passed since this birth, so the distance to the emitter is still exactly the
    // ring's radius, within rounding.
    EXPECT_NEAR(glm::length(fx->particles()[1].position - Vec3{2.0f, 0.0f, 3.0f}), 1.0f, 1e-4f);
}

// An idle emitter skips its frames; moved and turned meanwhile, its next particles still start
// around where it is, not carried by the move it made while idle.
TEST_P(ParticleSpaceTest, AnEmitterMovedWhileIdleStartsItsParticlesWhereItIs) {
    test::TestWorld world;
    ParticleEffect* fx = test::MakeEmitter(world.world(),
                                           [&](ParticleEffect& e) {
                                               test::PlainSettings(e);
                                               e.shape = ParticleShape::Ring;
                                               e.shapeRadius = 1.0f;
                                               e.simulationSpace = GetParam().space;
                                           },
                                           {2.0f, 0.0f, 0.0f});
    world.Step(3);
    fx->transform().setPosition({2.0f, 0.0f, 3.0f});
    fx->transform().setRotation(Yaw(90.0f));
    world.Step(3);
    fx->Emit(1);
    // This frame is where a stale emitter pose would show: carried by the idle move of 3 m, the
    // particle would end 2 to 4 m from the emitter instead of 1 m.
    world.Step();
    ASSERT_EQ(fx->particles().size(), 1u);
    EXPECT_NEAR(glm::length(fx->particles()[0].position - Vec3{2.0f, 0.0f, 3.0f}), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpaceTest,
                         ::testing::Values(SpaceCase{"World", ParticleSpace::World, false},
                                           SpaceCase{"Local", ParticleSpace::Local, true}),
                         [](const ::testing::TestParamInfo<SpaceCase>& param) {
                             return std::string(param.param.name);
                         });

struct ShapeCase {
    const char* name;
    ParticleShape shape;
    Vec3 tiltDegrees; // of the emitter
    bool flat;        // in the emitter's own XZ plane
    // Set when particles are born at the full radius, not anywhere within it.
    bool onRim;
    // Even spread puts more particles farther out, as area grows with the square of the radius and
    // volume with the cube. The mean is then 2/3 for a disc and 3/4 for a ball, where picking the
    // radius itself evenly would give 1/2.
    float meanDistance; // as a share of the radius, for particles spread evenly over the shape
};

class ParticleShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ParticleShapeTest, ParticlesAreBornWithinOrOnTheRadiusAndStartOutward) {
    const ShapeCase& c = GetParam();
    constexpr float kRadius = 1.5f;
    const Vec3 centre{1.0f, 2.0f, -3.0f};
    const Quat tilt = engine::math::FromEulerDegrees(c.tiltDegrees);
    test::TestWorld world;
    // A fixed seed makes the 300 draws repeatable, so the check of the mean does not pass or fail
    // by chance from run to run.
    engine::Random::Seed(11);
    ParticleEffect* fx = test::MakeEmitter(
        world.world(),
        [&](ParticleEffect& e) {
            test::PlainSettings(e);
            e.shape = c.shape;
            e.shapeRadius = kRadius;
            e.startSpeed = 2.0f;
        },
        centre);
    fx->transform().setRotation(tilt);
    fx->transform().setLocalScale(Vec3(4.0f)); // the radius is in metres, not scaled
    world.Step();
    fx->Emit(300);
    ASSERT_EQ(fx->particles().size(), 300u);

    float farthest = 0.0f;
    float sum = 0.0f;
    // The emitter's own up direction after the tilt; a flat shape has to be perpendicular to it,
    // not to the world's vertical.
    const Vec3 normal = tilt * engine::math::Up;
    for (const engine::Particle& p : fx->particles()) {
        const Vec3 offset = p.position - centre;
        const float distance = glm::length(offset);
        farthest = std::max(farthest, distance);
        sum += distance;
        // If the emitter's scale of 4 were applied, the distances could reach 6 instead of 1.5.
        ASSERT_LE(distance, kRadius + 1e-4f);
        if (c.onRim) {
            ASSERT_NEAR(distance, kRadius, 1e-4f);
        }
        if (c.flat) {
            ASSERT_NEAR(glm::dot(offset, normal), 0.0f, 1e-4f) << "off the emitter's plane";
            ASSERT_NEAR(glm::dot(p.velocity, normal), 0.0f, 1e-4f);
        }
        ASSERT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // Very near the centre the outward direction is lost in rounding, and at the centre the
        // division would be by zero.
        if (distance > 1e-3f) {
            // The dot divided by the distance is the outward part of the velocity. It has to be
            // nearly the whole speed of 2, which leaves no room for a sideways part.
            ASSERT_GT(glm::dot(p.velocity, offset) / distance, 2.0f - 1e-3f) << "straight outward";
        }
    }
    // Spread over the shape, not bunched at the centre.
    EXPECT_GT(farthest, 0.9f * kRadius);
    // The mean of 300 evenly spread distances strays by about 0.014 of the radius for a disc and
    // 0.011 for a ball, so 0.05 leaves room for chance and still tells 2/3 or 3/4 from 1/2.
    EXPECT_NEAR(sum / 300.0f / kRadius, c.meanDistance, 0.05f) << "evenly over the area or volume";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleShapeTest,
    ::testing::Values(ShapeCase{"Sphere", ParticleShape::Sphere, {}, false, false, 0.75f},
                      ShapeCase{"Disc", ParticleShape::Disc, {}, true, false, 2.0f / 3.0f},
                      ShapeCase{"TiltedDisc", ParticleShape::Disc, {90, 0, 0}, true, false, 2.0f / 3.0f},
                      ShapeCase{"Ring", ParticleShape::Ring, {}, true, true, 1.0f},
                      ShapeCase{"TiltedRing", ParticleShape::Ring, {0, 30, 60}, true, true, 1.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

// A lively effect run for half a second from `seed`: positions, sizes and lifetimes of all
// particles alive.
std::vector<float> RunFromSeed(std::uint64_t seed) {
    test::TestWorld world;
    // Seeded before the effect is made and played, so that its random draws start from the same
    // state in each run.
    engine::Random::Seed(seed);
    ParticleEffect* fx = test::MakeEmitter(world.world(), [](ParticleEffect& e) {
        test::PlainSettings(e);
        e.shapeRadius = 0.5f;
        e.startSpeed = 3.0f;
        e.randomness = 0.5f;
        e.startLifetime = 2.0f;
        e.burstCount = 10;
        e.rateOverTime = 40.0f;
        e.gravity = 2.0f;
        e.drag = 1.0f;
        e.orbitalSpeed = 90.0f;
    });
    fx->Play();
    world.StepSeconds(0.5f);
    std::vector<float> values;
    for (const engine::Particle& p : fx->particles()) {
        // Five values for each particle; the size check in the test below counts on this number.
        values.insert(values.end(), {p.position.x, p.position.y, p.position.z, p.size, p.lifetime});
    }
    return values;
}

TEST(ParticleSeedTest, TheSameSeedGivesTheSameParticles) {
    const std::vector<float> first = RunFromSeed(42);
    // Guards against comparing empty or tiny runs: over 100 values means over 20 particles. The
    // settings ask for a burst of 10 and 40 a second for half a second, about 30 in all.
    ASSERT_GT(first.size(), 5u * 20u);
    // The floats are compared exactly, without a tolerance, so the order of the particles and of
    // the random draws has to repeat too.
    EXPECT_EQ(RunFromSeed(42), first);
    EXPECT_NE(RunFromSeed(43), first);
}

} // namespace
