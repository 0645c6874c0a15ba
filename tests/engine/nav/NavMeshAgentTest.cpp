/*
 * Drives agents over the arena's mesh frame by frame and compares where they stand, what they
 * report and which destination they hold. A test places its agents under the level, sets their
 * fields, calls Activate to run creation, and then gives destinations and steps the world.
 * Destinations given before activation would have no mesh to be resolved on. Most tests use the
 * fixture's world, while those that repeat a whole walk for several cases build a new world for
 * each one.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

#include "tests/engine/nav/NavArena.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AvoidanceQuality;
using engine::NavMeshAgent;
using engine::Vec3;
using test::NavArena;

constexpr float Tolerance = 1e-3f;

// Distance on the ground plane: y is dropped, so a height difference does not count against
// arrival.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

// From above, to the wall's footprint (x 5 to 6, z -5 to 5); an agent keeps its radius, 0.5, from it.
float DistanceToTheWall(const Vec3& p) {
    // On each axis this is the gap to the nearer face, or 0 between the faces. At (4.4, 0, 0) dx
    // is max(0.6, 0, -1.6) = 0.6 and dz is 0, so the distance is 0.6. Inside the footprint the
    // result is 0.
    const float dx = std::max({5.0f - p.x, 0.0f, p.x - 6.0f});
    const float dz = std::max({-5.0f - p.z, 0.0f, p.z - 5.0f});
    return std::sqrt(dx * dx + dz * dz);
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The arena keeps a reference to the world and builds into it from its constructor, so tw must
// stay declared before arena. Tests still have to call Activate themselves, after adding their
// agents.
class NavMeshAgentTest : public ::testing::Test {
protected:
    Vec3 At(const NavMeshAgent* agent) const { return agent->transform().position(); }

    test::TestWorld tw;
    NavArena arena{tw};
};

struct ArrivalCase {
    const char* label;
    float stoppingDistance;
    AvoidanceQuality avoidance;
};

// GoogleTest prints a parameter through this operator, so a failure shows the label instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ArrivalCase& c) {
    return out << c.label;
}

class NavMeshAgentArrivalTest : public NavMeshAgentTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavMeshAgentArrivalTest, WalksAroundTheWallAndHaltsAtTheStoppingDistance) {
    const ArrivalCase& c = GetParam();
    // Start and goal lie on opposite sides of the wall, x = 2 and x = 8 at z = 0, so the straight
    // line is blocked and the agent has to take a detour.
    NavMeshAgent* agent = arena.AddAgent({2, 0, 0});
    agent->stoppingDistance = c.stoppingDistance;
    agent->avoidanceQuality = c.avoidance;
    arena.Activate();
    const Vec3 behindTheWall(8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(behindTheWall));

    // A stopping distance of 0 still counts as reached within 0.05; the cases with 1.5 and 0.5
    // halt at their own distance.
    const float halt = std::max(c.stoppingDistance, 0.05f);
    float widest = 0.0f;
    // The loop is a time limit of 1200 frames. If the agent has not arrived by then, the checks
    // below fail.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        tw.Step();
        const Vec3 p = At(agent);
        widest = std::max(widest, std::abs(p.z));
        // Checked in each frame, since a cut corner would not show in the final position. The
        // limit is 0.05 under the agent radius of 0.5, to leave room for small deviations at the
        // corners.
        ASSERT_GE(DistanceToTheWall(p), 0.45f) << "frame " << frame << " at " << p.x << ", " << p.z;
        // Both conditions are needed: an agent can be within the distance while still slowing
        // down, and the position is compared for rest further below.
        if (agent->remainingDistance() <= halt && agent->velocity() == Vec3(0.0f)) {
            break;
        }
    }

    // The wall ends at z = -5 and z = 5, so getting past it takes the agent beyond 5 on one side
    // or the other.
    EXPECT_GT(widest, 5.0f) << "the path must go round the end of the wall";
    const float speedPerFrame = agent->speed * tw.dt();
    EXPECT_LE(agent->remainingDistance(), halt + Tolerance);
    // Movement comes in whole frames, so the agent may end up to one frame's travel inside its
    // stopping distance. With a stopping distance of 0 the bound is negative and this check cannot
    // fail.
    EXPECT_GE(agent->remainingDistance(), c.stoppingDistance - speedPerFrame - Tolerance) << "overshot";
    EXPECT_LE(Flat(At(agent), behindTheWall), halt + Tolerance);
    EXPECT_NEAR(At(agent).y, 0.0f, Tolerance);

    // Another second of stepping must not move it: a halted agent neither creeps on nor drifts.
    const Vec3 stopped = At(agent);
    tw.StepSeconds(1.0f);
    ExpectNear(At(agent), stopped);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
}

// The cases pair three stopping distances with three avoidance levels, including none, so that
// halting is shown not to depend on avoidance.
INSTANTIATE_TEST_SUITE_P(Stopping, NavMeshAgentArrivalTest,
                         ::testing::Values(ArrivalCase{"AtTheEnd", 0.0f, AvoidanceQuality::High},
                                           ArrivalCase{"Short", 1.5f, AvoidanceQuality::Low},
                                           ArrivalCase{"NoAvoidance", 0.5f, AvoidanceQuality::None}));

TEST_F(NavMeshAgentTest, ADisabledAgentStaysPutAndRefusesDestinations) {
    NavMeshAgent* walking = arena.AddAgent({0, 0, 3}, "Walking");
    NavMeshAgent* disabled = arena.AddAgent({0, 0, -3}, "Disabled");
    arena.Activate();
    ASSERT_TRUE(walking->SetDestination({-8, 0, 3}));
    // Both agents accept a destination first, so the disabled one has something to drop and the
    // walking one shows that the crowd is running.
    ASSERT_TRUE(disabled->SetDestination({-8, 0, -3}));
    disabled->setEnabled(false);

    tw.StepSeconds(1.0f);

    EXPECT_GT(Flat(At(walking), {0, 0, 3}), 1.0f);
    ExpectNear(At(disabled), {0, 0, -3});
    // While disabled the agent counts as off the mesh even though its object stands on the floor,
    // and a new destination is refused.
    EXPECT_FALSE(disabled->isOnNavMesh());
    EXPECT_FALSE(disabled->SetDestination({-8, 0, -3}));
    EXPECT_EQ(disabled->velocity(), Vec3(0.0f));

    // Enabled again it stands where it is, without the old destination.
    disabled->setEnabled(true);
    EXPECT_TRUE(disabled->isOnNavMesh());
    // With no destination set, the agent reports its own position as its destination.
    ExpectNear(disabled->destination(), {0, 0, -3});
    tw.StepSeconds(0.5f);
    ExpectNear(At(disabled), {0, 0, -3});
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentOnTheNearestMeshPointAndDropsItsDestination) {
    struct Case {
        const char* label;
        Vec3 target;
        bool warped;
        Vec3 expected;
    };
    // The band case starts at x = 4.7, inside the clearance of the wall, and is pulled back 0.3 to
    // the walkable edge at 4.4. The last target has no mesh near enough, so the warp fails and the
    // agent stays at the origin.
    const Case cases[] = {
        {"OnTheFloor", {-3, 0, 2}, true, {-3, 0, 2}},
        {"AboveTheFloor", {1, 1, 1}, true, {1, 0, 1}},
        {"InTheBandBesideTheWall", {NavArena::WallEdge + 0.3f, 0, 0}, true, {NavArena::WallEdge, 0, 0}},
        {"FarOffTheMesh", {30, 0, 0}, false, {0, 0, 0}},
    };
    NavMeshAgent* agent = arena.AddAgent({0, 0, 0});
    arena.Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts again from the origin with a live destination, so that a warp that
        // succeeds has something to drop and one that fails has something to keep.
        ASSERT_TRUE(agent->Warp({0, 0, 0}));
        ASSERT_TRUE(agent->SetDestination({-8, 0, -8}));

        EXPECT_EQ(agent->Warp(c.target), c.warped);
        ExpectNear(At(agent), c.expected);
        if (c.warped) {
            ExpectNear(agent->destination(), c.expected);
            // Half a second of stepping shows that the old destination no longer pulls the agent
            // away.
            tw.StepSeconds(0.5f);
            ExpectNear(At(agent), c.expected);
        } else {
            ExpectNear(agent->destination(), {-8, 0, -8});
        }
    }
}

TEST_F(NavMeshAgentTest, IsOnNavMeshOnlyWhenPlacedOnOrNearTheFloor) {
    struct Case {
        const char* label;
        Vec3 placed;
        bool onMesh;
        Vec3 afterAFrame;
    };
    const Case cases[] = {
        {"OnTheFloor", {0, 0, 0}, true, {0, 0, 0}},
        // Within reach of the mesh: put on its edge.
        {"JustPastTheEdge", {-9.5f, 0, 0}, true, {-9.2f, 0, 0}},
        {"OffTheFloor", {15, 0, 0}, false, {15, 0, 0}},
        {"HighAbove", {0, 5, 0}, false, {0, 5, 0}},
    };
    // The agents share one level and are all added before Activate. Index i ties an agent to its
    // case in the loop below.
    std::vector<NavMeshAgent*> agents;
    for (const Case& c : cases) {
        agents.push_back(arena.AddAgent(c.placed, c.label));
    }
    arena.Activate();
    tw.Step();
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(agents[i]->isOnNavMesh(), c.onMesh);
        // Accepting a destination goes with being on the mesh. No step follows this call, so the
        // positions compared next are those after the single frame.
        EXPECT_EQ(agents[i]->SetDestination({-3, 0, -3}), c.onMesh);
        ExpectNear(At(agents[i]), c.afterAFrame);
    }
}

TEST_F(NavMeshAgentTest, AnObjectMovedByOtherCodeTakesItsAgentAlong) {
    NavMeshAgent* agent = arena.AddAgent({0, 0, 0});
    arena.Activate();
    const Vec3 goal(-8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    tw.StepSeconds(0.5f);

    // A knock-back sets the position directly.
    const Vec3 knockedTo(0, 0, 6);
    agent->transform().setPosition(knockedTo);
    tw.Step();

    EXPECT_LE(Flat(At(agent), knockedTo), agent->speed * tw.dt() + Tolerance);
    // From (0, 0, 6) to (-8, 0, 0) is 6 by 8, so 10 remain. The path must be measured from the new
    // place; the 0.1 allows for what the agent walks in that frame.
    EXPECT_NEAR(agent->remainingDistance(), glm::distance(knockedTo, goal), 0.1f);
    ExpectNear(agent->destination(), goal);
    tw.StepSeconds(6.0f);
    EXPECT_LE(Flat(At(agent), goal), 0.05f + Tolerance);
}

TEST_F(NavMeshAgentTest, FollowsATargetMovedEveryFrameWhereverItEnds) {
    struct Case {
        const char* label;
        Vec3 from;
        Vec3 to;
    };
    const Case cases[] = {
        {"AlongOpenFloor", {-2, 0, 2}, {-8, 0, 8}},
        // Its nearest mesh point jumps from one side of the wall to the other on the way.
        {"ThroughTheWall", {2, 0, 0}, {8, 0, 0}},
    };
    // A new world per case puts the agent back at the origin with a fresh crowd.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TestWorld world;
        NavArena level(world);
        NavMeshAgent* agent = level.AddAgent({0, 0, 0});
        level.Activate();
        constexpr int Frames = 120;
        // Running to Frames inclusive makes the last fraction exactly 1, so the final destination
        // is c.to itself. In the wall case the target is at x = 5.5, the middle of the wall, at i
        // = 70, and SetDestination must still accept it.
        for (int i = 0; i <= Frames; ++i) {
            ASSERT_TRUE(agent->SetDestination(glm::mix(c.from, c.to, static_cast<float>(i) / Frames)));
            world.Step();
        }
        world.StepSeconds(8.0f);
        EXPECT_LE(Flat(At(agent), c.to), 0.05f + Tolerance);
    }
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsTheAgentAndKeepsItsDestination) {
    NavMeshAgent* agent = arena.AddAgent({0, 0, 0});
    arena.Activate();
    agent->isStopped = true;
    // A stopped agent still takes a new destination and only holds back the walking.
    ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));

    tw.StepSeconds(1.0f);
    ExpectNear(At(agent), {0, 0, 0});
    ExpectNear(agent->destination(), {-8, 0, 0});

    agent->isStopped = false;
    tw.StepSeconds(1.0f);
    EXPECT_LT(At(agent).x, -1.0f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsVelocityAtTheAngularSpeedWhenAsked) {
    struct Case {
        bool updateRotation;
        Vec3 forwardAfterASecond;
    };
    for (const Case c : {Case{true, {-1, 0, 0}}, Case{false, {0, 0, 1}}}) {
        SCOPED_TRACE(c.updateRotation ? "updateRotation" : "fixed rotation");
        test::TestWorld world;
        NavArena level(world);
        NavMeshAgent* agent = level.AddAgent({0, 0, 0});
        agent->updateRotation = c.updateRotation;
        level.Activate();
        ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));

        // Facing +z, the turn to -x is 90 degrees: no more than angularSpeed * dt per frame.
        world.Step(2);
        // The agent starts facing +z, so forward().z is the cosine of the angle turned so far. The
        // clamp keeps a value rounded to just over 1 from making acos return NaN.
        const float turned = glm::degrees(std::acos(std::clamp(agent->transform().forward().z, -1.0f, 1.0f)));
        EXPECT_LE(turned, 2.0f * agent->angularSpeed * world.dt() + 0.01f);

        // A second is enough to finish the quarter turn; with updateRotation off, the agent walks
        // toward -x while still facing +z.
        world.StepSeconds(1.0f);
        ExpectNear(agent->transform().forward(), c.forwardAfterASecond, 0.02f);
    }
}

} // namespace
