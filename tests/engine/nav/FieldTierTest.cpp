#include "engine/nav/FieldTier.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"

#include "tests/engine/nav/NavArena.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;
using test::NavArena;

constexpr float kFrame = 1.0f / 60.0f;

float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

// From above, to the arena wall's footprint (x 5 to 6, z -5 to 5).
float DistanceToTheWall(const Vec3& p) {
    const float dx = std::max({5.0f - p.x, 0.0f, p.x - 6.0f});
    const float dz = std::max({-5.0f - p.z, 0.0f, p.z - 5.0f});
    return std::sqrt(dx * dx + dz * dz);
}

class FieldTierTest : public ::testing::Test {
protected:
    std::vector<NavMeshAgent*> Block(const Vec3& corner, int columns, int rows, float spacing) {
        std::vector<NavMeshAgent*> made;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                NavMeshAgent* agent = arena.AddAgent(corner + Vec3(c * spacing, 0.0f, r * spacing));
                agent->radius = 0.4f;
                agent->speed = 3.0f;
                agent->acceleration = 10.0f;
                made.push_back(agent);
            }
        }
        return made;
    }
    const engine::FieldTier& Tier() { return tw->GetService<engine::NavigationWorld>().fieldTier(); }

    test::TestWorld tw;
    NavArena arena{tw};
};

// Forty agents behind a wall, sent past it with room in the crowd for four: the nearest stay in the
// crowd, the others walk the field round the wall; nobody enters the wall, jumps when changing tier
// or stays on another's toes, and they all gather at the far side.
TEST_F(FieldTierTest, ACrowdBiggerThanTheAvoidingCountWalksTheFieldAroundTheWall) {
    arena.surface->avoidingAgents = 4;
    arena.surface->maxAgents = 8;
    std::vector<NavMeshAgent*> agents = Block({-6, 0, -4}, 5, 8, 1.0f);
    arena.Activate();
    const Vec3 goal(8, 0, 0);
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->SetDestination(goal));
    }
    std::vector<Vec3> last;
    for (NavMeshAgent* agent : agents) {
        last.push_back(agent->transform().position());
    }
    std::size_t mostWalkers = 0;
    std::vector<bool> wasOnField(agents.size(), false);
    bool walkerKnewItsWay = false;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        tw.Step();
        mostWalkers = std::max(mostWalkers, Tier().walkers());
        std::size_t inCrowd = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vec3 p = agents[i]->transform().position();
            ASSERT_GE(DistanceToTheWall(p), 0.3f) << "agent " << i << " frame " << frame;
            // A change of tier puts nobody somewhere else: a step at walking speed plus what a
            // crush pushes; no step at all is a jump.
            const float step = Flat(p, last[i]);
            ASSERT_LE(step, wasOnField[i] != agents[i]->onField() ? 3.0f * 3.0f * kFrame : 0.3f)
                << "agent " << i << " frame " << frame;
            wasOnField[i] = agents[i]->onField();
            last[i] = p;
            inCrowd += agents[i]->onField() ? 0 : 1;
            if (agents[i]->onField()) {
                ASSERT_TRUE(agents[i]->isOnNavMesh());
                walkerKnewItsWay = walkerKnewItsWay || agents[i]->remainingDistance() > 1.0f;
            }
        }
        ASSERT_LE(inCrowd, 5u) << "four avoiding agents and a quarter more";
    }
    EXPECT_GE(mostWalkers, 30u);
    EXPECT_TRUE(walkerKnewItsWay);
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Vec3 p = agents[i]->transform().position();
        // All started 10 m away or more, the wall between.
        EXPECT_LT(Flat(p, goal), 6.5f) << "agent " << i << " gathered at the goal";
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            closest = std::min(closest, Flat(p, agents[j]->transform().position()));
        }
    }
    EXPECT_GT(closest, 0.5f) << "kept apart (radii 0.4)";
}

struct StandingCase {
    const char* label;
    bool stoppedOnTheField; // else: arrived, so nearest its destination and in the crowd
};

std::ostream& operator<<(std::ostream& out, const StandingCase& c) {
    return out << c.label;
}

class FieldTierStandingTest : public FieldTierTest, public ::testing::WithParamInterface<StandingCase> {};

// Walkers of the field stream through where an agent stands still; it is never pushed.
TEST_P(FieldTierStandingTest, AnAgentStandingStillIsNeverPushed) {
    arena.surface->avoidingAgents = 1;
    arena.surface->maxAgents = 2;
    NavMeshAgent* standing = arena.AddAgent({0, 0, 0}, "Standing");
    std::vector<NavMeshAgent*> walkers = Block({-4, 0, -1.5f}, 3, 4, 1.0f);
    arena.Activate();
    for (NavMeshAgent* walker : walkers) {
        ASSERT_TRUE(walker->SetDestination({3, 0, 0}));
    }
    tw.Step();
    const Vec3 at = standing->transform().position();
    if (GetParam().stoppedOnTheField) {
        ASSERT_TRUE(standing->SetDestination({-8, 0, 8}));
        standing->isStopped = true;
    } else {
        ASSERT_TRUE(standing->SetDestination(at));
    }
    bool metWalkers = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        tw.Step();
        ASSERT_EQ(standing->onField(), GetParam().stoppedOnTheField) << "frame " << frame;
        ASSERT_LT(Flat(standing->transform().position(), at), 1e-4f) << "frame " << frame;
        for (const NavMeshAgent* walker : walkers) {
            metWalkers = metWalkers || Flat(walker->transform().position(), at) < 1.2f;
        }
    }
    EXPECT_TRUE(metWalkers) << "the walkers came by";
}

INSTANTIATE_TEST_SUITE_P(Standing, FieldTierStandingTest,
                         ::testing::Values(StandingCase{"StoppedOnTheField", true},
                                           StandingCase{"ArrivedInTheCrowd", false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
