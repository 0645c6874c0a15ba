/*
 * Builds small levels in a test world and asks the Navigation queries and the agents where the
 * walkable mesh is, where it has holes and when it is replaced. Levels come from NavArena, which
 * is staged whole and then activated, or from JSON through ContentLoader. The queries are static
 * and name no surface: they answer for the one mesh currently in use, so activating a second level
 * also changes the answers for the first one's agents.
 */
#include "engine/nav/NavMeshSurface.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/NavigationWorld.h"

#include "tests/engine/nav/NavArena.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Navigation;
using engine::NavMeshAgent;
using engine::Vec3;
using test::NavArena;

// Slack for the point where a ray meets the wall's edge, in world units.
constexpr float Tolerance = 1e-3f;

// No Step is called, so the mesh must be built and the agent placed on it within Activate.
TEST(NavMeshSurfaceTest, TheMeshIsThereForTheLevelsAgentsBeforeItsFirstFrame) {
    test::TestWorld tw;
    NavArena arena(tw);
    NavMeshAgent* agent = arena.AddAgent({0, 0, 0});
    arena.Activate();

    EXPECT_TRUE(Navigation::IsOnMesh({0, 0, 0}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({-5, 0, 0}));
}

// CreateObject makes a live agent at once, unlike the staged ones, so it is enabled while there is
// no mesh. A refused destination does not shut it out: activating the arena is enough to put it on
// the floor, without a Step.
TEST(NavMeshSurfaceTest, AnAgentEnabledBeforeAnyMeshJoinsTheFirstOneBuilt) {
    test::TestWorld tw;
    NavMeshAgent* early = tw->CreateObject("Early")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(early->isOnNavMesh());
    EXPECT_FALSE(early->SetDestination({-5, 0, 0}));

    NavArena arena(tw);
    arena.Activate();
    EXPECT_TRUE(early->isOnNavMesh());
    EXPECT_TRUE(early->SetDestination({-5, 0, 0}));
}

// Sets its agent's destination in Update, as enemies do, and records where the agent stands when
// routines run later in the same frame.
class Chaser : public engine::Component {
public:
    Vec3 target{-5, 0, 0};
    // Position at the routine's latest resumption; it stays at the origin until the first one.
    Vec3 seenByRoutine{0.0f};

    void Start() override { StartRoutine(Watch()); }
    void Update() override { GetComponent<NavMeshAgent>()->SetDestination(target); }

    // Waits before it records, so nothing is written in the frame that starts it; the first record
    // comes one frame later.
    engine::Routine Watch() {
        for (;;) {
            co_await engine::NextFrame{};
            seenByRoutine = transform().position();
        }
    }
};

TEST(NavMeshSurfaceTest, AgentsMoveInTheFrameTheirDestinationIsSetBeforeRoutinesRun) {
    test::TestWorld tw;
    NavArena arena(tw);
    NavMeshAgent* agent = arena.AddAgent({0, 0, 0});
    auto* chaser = agent->gameObject().AddComponent<Chaser>();
    arena.Activate();

    tw.Step(); // Start, first Update, first crowd step
    const Vec3 afterFirstFrame = agent->transform().position();
    EXPECT_LT(afterFirstFrame.x, 0.0f);
    tw.Step();
    EXPECT_LT(agent->transform().position().x, afterFirstFrame.x);
    // The routine began in the first step and resumes in the second. Had it run before the agents
    // moved, it would have recorded afterFirstFrame instead of the final position.
    EXPECT_EQ(chaser->seenByRoutine, agent->transform().position());
}

TEST(NavMeshSurfaceTest, TheLevelsAndTheObstaclesPlacementApply) {
    test::TestWorld tw;
    NavArena arena(tw);
    // Yaw 90 takes local +x to world -z and local +z to world +x.
    arena.root->transform().setLocalPosition({100, 0, 50});
    arena.root->transform().setLocalRotation(engine::math::FromEulerDegrees({0, 90, 0}));
    // A unit block stretched to 4 along local z by its object's scale.
    engine::SceneObject* post = tw->CreateStaged("Post", arena.root);
    // The size of 1 along z becomes 4, so the post reaches 2 either way from its centre instead of
    // 0.5. The point at local z 1.5 is therefore blocked only if the scale counts; z 3 lies beyond
    // the end even with the agent's clearance of 0.6.
    post->transform().setLocalPosition({-5, 1, 0});
    post->transform().setLocalScale({1, 1, 4});
    post->AddComponent<engine::NavMeshObstacle>()->size = {1, 2, 1};
    arena.Activate();

    // Carries a point of the level into the world: {5.5, 0, 0} turns into an offset of -5.5 along
    // z and lands at {100, 0, 44.5}; {-5, 0, 1.5} lands at {101.5, 0, 55}.
    const auto world = [&](const Vec3& local) { return arena.root->transform().TransformPoint(local); };
    struct Case {
        const char* label;
        Vec3 point;
        bool onMesh;
    };
    // The world origin would be walkable if the level's own placement were ignored, since the
    // floor would then be centred there.
    const Case cases[] = {
        {"LevelOrigin", world({0, 0, 0}), true},
        {"InsideTheWall", world({5.5f, 0, 0}), false},
        {"BehindTheWall", world({8, 0, 0}), true},
        {"WorldOriginOffTheLevel", {0, 0, 0}, false},
        {"InsideThePostNearItsEnd", world({-5, 0, 1.5f}), false},
        {"PastThePostsEnd", world({-5, 0, 3}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Navigation::IsOnMesh(c.point), c.onMesh) << c.label;
    }
}

TEST(NavMeshSurfaceTest, ANewLevelsMeshReplacesTheOldAndOutlivesItsDestruction) {
    test::TestWorld tw;
    NavArena first(tw);
    NavMeshAgent* agent = first.AddAgent({0, 0, 0});
    first.Activate();
    ASSERT_TRUE(agent->isOnNavMesh());

    // Both levels are alive at this point. Their floors span x -10 to 10 and 90 to 110, so no
    // point belongs to both.
    NavArena second(tw);
    second.root->transform().setLocalPosition({100, 0, 0});
    second.Activate();
    EXPECT_FALSE(Navigation::IsOnMesh({0, 0, 0}));
    EXPECT_TRUE(Navigation::IsOnMesh({100, 0, 0}));
    EXPECT_FALSE(agent->isOnNavMesh()) << "the old level's agent has no floor under it on the new mesh";

    // Destroying the older level must not take away the mesh, which now belongs to the second.
    tw->Destroy(first.root);
    tw.Step();
    EXPECT_TRUE(Navigation::IsOnMesh({100, 0, 0}));

    tw->Destroy(second.root);
    tw.Step();
    // With no mesh left the queries still answer: a ray is blocked at its own start, and sampling
    // finds nothing.
    EXPECT_EQ(tw->GetService<engine::NavigationWorld>().navMesh(), nullptr);
    const engine::NavRaycastResult ray = Navigation::Raycast({100, 0, 0}, {101, 0, 0});
    EXPECT_TRUE(ray.blocked);
    EXPECT_EQ(ray.end, Vec3(100, 0, 0));
    EXPECT_FALSE(Navigation::SamplePosition({100, 0, 0}, 5.0f).has_value());
}

TEST(NavMeshSurfaceTest, LoadsFromContentWithAuthoredFields) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    // Floor, cell size and wall match NavArena, so its WallEdge holds here too. With maxAgents at
    // 1, one of the two agents has to go without a place in the crowd.
    const std::string scene = R"({"objects": [{"name": "Arena", "position": [0, 0, 0],
        "components": [{"type": "NavMeshSurface", "floorSize": [20, 20], "cellSize": 0.2, "maxAgents": 1}],
        "children": [
            {"name": "Wall", "position": [5.5, 1, 0], "components": [{"type": "NavMeshObstacle", "size": [1, 2, 10]}]},
            {"name": "Grunt", "position": [2, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 5,
                "stoppingDistance": 1, "avoidanceQuality": "Low", "updateRotation": false}]},
            {"name": "Runt", "position": [-2, 0, 0], "components": [{"type": "NavMeshAgent"}]}
        ]}]})";
    ASSERT_TRUE(loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}}))
        << loader.ErrorReport();

    // Loading also brings the objects to life: the agents are on the mesh without an Activate or a
    // Step in this test.
    NavMeshAgent* grunt = tw->Find("Arena/Grunt")->GetComponent<NavMeshAgent>();
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(grunt->speed, 5.0f);
    EXPECT_EQ(grunt->stoppingDistance, 1.0f);
    EXPECT_EQ(grunt->avoidanceQuality, engine::AvoidanceQuality::Low);
    EXPECT_FALSE(grunt->updateRotation);
    EXPECT_TRUE(grunt->isOnNavMesh());
    const NavMeshAgent* runt = tw->Find("Arena/Runt")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(runt->onField() && runt->isOnNavMesh()) << "the crowd holds one, the other walks the field";
    EXPECT_FALSE(grunt->onField());
    const engine::NavRaycastResult ray = Navigation::Raycast({2, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(ray.blocked);
    EXPECT_NEAR(ray.end.x, NavArena::WallEdge, Tolerance);
}

TEST(NavMeshSurfaceTest, AnUnknownAvoidanceQualityIsRefusedAtLoad) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    const std::string scene = R"({"objects": [{"name": "Grunt",
        "components": [{"type": "NavMeshAgent", "avoidanceQuality": "Perfect"}]}]})";
    EXPECT_FALSE(loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}}));
    // Reading front() of an empty vector is undefined, so the test stops here if no error was
    // recorded.
    ASSERT_FALSE(loader.errors().empty());
    EXPECT_EQ(loader.errors().front().path, "/objects/0/components/0/avoidanceQuality");
    // The reason must list the accepted names, so that an author can correct the value from the
    // message alone.
    EXPECT_NE(loader.errors().front().reason.find("None, Low, Medium, Good, High"), std::string::npos);
}

} // namespace
