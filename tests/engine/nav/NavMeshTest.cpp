/*
 * Tests the mesh on its own, without a world or scene objects: geometry and settings go into
 * NavMesh::Build, and the result is queried directly. The fixture builds one mesh of a floor with
 * a wall for each test and runs rays, nearest-point searches and on-mesh checks against known
 * coordinates. The last two tests build their own meshes, to fill a crowd to its limit and to see
 * bad input refused with a null result and a logged reason.
 */
#include "engine/nav/NavMesh.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"

#include "tests/support/LogCapture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::NavMeshSettings;
using engine::Vec3;

constexpr float Tolerance = 1e-3f;

// A 20 x 20 floor around the origin with a wall 1 thick and 2 high whose near face is at x = 5,
// running from z = -5 to 5.
constexpr float WallFace = 5.0f;
// Walkable area keeps the agent radius (0.5) from the wall, rounded up to whole cells of 0.2.
constexpr float WallEdge = WallFace - 0.6f;

// Lists the corners by counting: bit 0 of i picks max or min for x, bit 1 for y and bit 2 for z.
// For i = 5, binary 101, the corner is (max.x, min.y, max.z).
std::array<Vec3, 8> Box(const Vec3& min, const Vec3& max) {
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<std::size_t>(i)] =
            Vec3((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    }
    return corners;
}

// The floor lies at y = 0 and the wall stands on it, so expected points on the mesh have y = 0.
// Each call returns a new copy that a test may change.
NavMeshGeometry Arena() {
    NavMeshGeometry g;
    g.AddFloor({Vec3(-10, 0, -10), Vec3(10, 0, -10), Vec3(10, 0, 10), Vec3(-10, 0, 10)});
    g.AddBox(Box({WallFace, 0, -5}, {WallFace + 1, 2, 5}));
    return g;
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// The mesh is built by the member initializer, before SetUp runs. If the build fails, the fatal
// assertion in SetUp keeps the test body from running and using a null mesh.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mesh, nullptr); }
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(NavMeshSettings{}, Arena());
};

// When the ray is clear, end is the target brought down to the floor; when it is blocked, end is
// the point where it stopped.
struct RayCase {
    const char* label;
    Vec3 from;
    Vec3 to;
    bool blocked;
    Vec3 end;
};

// Failure messages print the case's label through this operator.
std::ostream& operator<<(std::ostream& out, const RayCase& c) {
    return out << c.label;
}

class NavMeshRaycastTest : public NavMeshTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NavMeshRaycastTest, ReportsBlockedAndTheEndPoint) {
    const RayCase& c = GetParam();
    const engine::NavRaycastResult hit = mesh->Raycast(c.from, c.to);
    EXPECT_EQ(hit.blocked, c.blocked);
    ExpectNear(hit.end, c.end);
}

// A knock-back or dash of 3 toward the wall from 1.2 short of its walkable edge: the game shortens the
// ray by 0.5 until it is clear, so 3, 2.5, 2 and 1.5 must be blocked at the edge and 1 clear.
constexpr float WallStart = WallEdge - 1.2f;

// WallStart is 4.4 - 1.2 = 3.2. The ray of 1.5 would end at 4.7, past the edge at 4.4, so it is
// blocked there, while the ray of 1 ends at 4.2 and is clear. A start too far from the mesh counts
// as blocked, with the start itself as the end, so a caller that moves to the end stays put.
INSTANTIATE_TEST_SUITE_P(
    Arena, NavMeshRaycastTest,
    ::testing::Values(
        RayCase{"OpenFloor", {0, 0, 0}, {-5, 0, 3}, false, {-5, 0, 3}},
        RayCase{"PastTheWallsEnd", {3, 0, -8}, {8, 0, -8}, false, {8, 0, -8}},
        // Heights only pick the polygons; the end lies on the floor.
        RayCase{"FromAboveTheFloor", {0, 0.5f, 0}, {2, 1.5f, 2}, false, {2, 0, 2}},
        RayCase{"Wall3", {WallStart, 0, 0}, {WallStart + 3.0f, 0, 0}, true, {WallEdge, 0, 0}},
        RayCase{"Wall2.5", {WallStart, 0, 0}, {WallStart + 2.5f, 0, 0}, true, {WallEdge, 0, 0}},
        RayCase{"Wall2", {WallStart, 0, 0}, {WallStart + 2.0f, 0, 0}, true, {WallEdge, 0, 0}},
        RayCase{"Wall1.5", {WallStart, 0, 0}, {WallStart + 1.5f, 0, 0}, true, {WallEdge, 0, 0}},
        RayCase{"Wall1", {WallStart, 0, 0}, {WallStart + 1.0f, 0, 0}, false, {WallStart + 1.0f, 0, 0}},
        // The mesh goes on behind the wall, but the straight path does not.
        RayCase{"ThroughTheWall", {0, 0, 0}, {8, 0, 0}, true, {WallEdge, 0, 0}},
        // The floor's edge keeps a cell more than the radius: the drop is a ledge.
        RayCase{"OffTheFloorEdge", {0, 0, 0}, {-12, 0, 0}, true, {-9.2f, 0, 0}},
        RayCase{"OffTheFloorDiagonally", {0, 0, 0}, {0, 0, 14}, true, {0, 0, 9.2f}},
        // A start in the band the radius keeps clear is first brought onto the mesh.
        RayCase{"StartPressedAgainstTheWall", {WallEdge + 0.4f, 0, 1}, {0, 0, 1}, false, {0, 0, 1}},
        RayCase{"StartFarOffTheMesh", {30, 0, 0}, {0, 0, 0}, true, {30, 0, 0}}));

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    struct Case {
        Vec3 point;
        float maxDistance;
        std::optional<Vec3> expected;
    };
    // The distance counts in height as well: from 0.5 above the floor, a reach of 1 finds the
    // point below and a reach of 0.2 does not. From the middle of the wall at x = 5.5 the edge at
    // 4.4 is 1.1 away, so 1.5 reaches it and 0.5 does not. A negative distance finds nothing, even
    // for a point on the mesh.
    const Case cases[] = {
        {{1, 0, 1}, 0.1f, Vec3(1, 0, 1)},
        {{1, 0.5f, 1}, 1.0f, Vec3(1, 0, 1)},
        {{1, 0.5f, 1}, 0.2f, std::nullopt},
        {{WallFace + 0.5f, 0, 0}, 1.5f, Vec3(WallEdge, 0, 0)},
        {{WallFace + 0.5f, 0, 0}, 0.5f, std::nullopt},
        {{1, 0, 1}, -1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z
                                          << " within " << c.maxDistance);
        const std::optional<Vec3> found = mesh->SamplePosition(c.point, c.maxDistance);
        // This must be fatal: the comparison below dereferences c.expected, which is empty in the
        // cases that find nothing.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            ExpectNear(*found, *c.expected);
        }
    }
}

TEST_F(NavMeshTest, IsOnMeshOnlyOverWalkablePolygonsNearTheirSurface) {
    struct Case {
        const char* label;
        Vec3 point;
        bool onMesh;
    };
    // Nothing is moved onto the mesh here, unlike the start of a ray: x = 4.7 lies beside the wall
    // within the clearance and counts as off the mesh. Height has some slack, so 0.5 above the
    // floor still counts and 1.2 does not.
    const Case cases[] = {
        {"OnTheFloor", {0, 0, 0}, true},
        {"HalfAUnitAbove", {0, 0.5f, 0}, true},
        {"HigherThanHalfAnAgent", {0, 1.2f, 0}, false},
        {"OffTheFloor", {12, 0, 0}, false},
        {"InsideTheWall", {WallFace + 0.5f, 0, 0}, false},
        {"InTheBandBesideTheWall", {WallEdge + 0.3f, 0, 0}, false},
        {"BehindTheWall", {8, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mesh->IsOnMesh(c.point), c.onMesh) << c.label;
    }
}

TEST(NavMeshCrowdTest, TakesNoMoreThanMaxAgentsAndSaysSoOnce) {
    NavMeshSettings settings;
    settings.maxAgents = 2;
    const std::unique_ptr<NavMesh> mesh = NavMesh::Build(settings, Arena());
    ASSERT_NE(mesh, nullptr);
    test::LogCapture log;

    // Ids are zero or greater and differ between live agents; -1 means that the crowd had no
    // place.
    const int first = mesh->AddAgent({0, 0, 0}, {});
    const int second = mesh->AddAgent({1, 0, 0}, {});
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(mesh->AddAgent({2, 0, 0}, {}), -1);
    EXPECT_EQ(mesh->AddAgent({3, 0, 0}, {}), -1);
    // Two agents were refused but one warning is logged, so a spawner that keeps trying does not
    // flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the crowd is full (2 agents)"), 1u);
    EXPECT_EQ(mesh->agentCount(), 2);

    // A freed place is taken again.
    mesh->RemoveAgent(first);
    // Removing an agent must free its place. The new id may equal the old one, so only its sign is
    // checked.
    EXPECT_GE(mesh->AddAgent({2, 0, 0}, {}), 0);
    EXPECT_EQ(mesh->agentCount(), 2);
}

// Each case starts from default settings and the valid arena and spoils one thing, so the refusal
// can be traced to that change. The reason is a part of the expected error message.
TEST(NavMeshBuildTest, RefusesBadSettingsAndFloorsWithNothingWalkable) {
    struct Case {
        const char* label;
        std::function<void(NavMeshSettings&, NavMeshGeometry&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"ZeroCellSize", [](NavMeshSettings& s, NavMeshGeometry&) { s.cellSize = 0; }, "cellSize"},
        {"AgentShorterThanThreeCells", [](NavMeshSettings& s, NavMeshGeometry&) { s.agentHeight = 0.5f; },
         "agentHeight"},
        {"NoAgents", [](NavMeshSettings& s, NavMeshGeometry&) { s.maxAgents = 0; }, "maxAgents"},
        {"NoFloor", [](NavMeshSettings&, NavMeshGeometry& g) { g.floor.clear(); }, "floor"},
        {"FloorUnderAnObstacle",
         [](NavMeshSettings&, NavMeshGeometry& g) {
             // The box reaches 1 past the floor on each side and stands on it, so no part of the
             // floor is left to walk on.
             g.AddBox(Box({-11, 0, -11}, {11, 3, 11}));
         },
         "nothing is walkable"},
        {"TooSteepFloor",
         [](NavMeshSettings&, NavMeshGeometry& g) {
             // The flat floor must go first, or it would remain walkable and the build would
             // succeed.
             g.floor.clear();
             // The floor rises 20 over a depth of 10, a slope of about 63 degrees.
             g.AddFloor({Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 20, 10), Vec3(0, 20, 10)});
         },
         "nothing is walkable"},
        {"UprightFloor",
         [](NavMeshSettings&, NavMeshGeometry& g) {
             g.floor.clear();
             // All four corners have x = 0, so seen from above the floor is a line without area.
             g.AddFloor({Vec3(0, 0, 0), Vec3(0, 10, 0), Vec3(0, 10, 10), Vec3(0, 0, 10)});
         },
         "no extent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The capture has to exist before Build runs, since the error is logged during that call.
        test::LogCapture log;
        NavMeshSettings settings;
        NavMeshGeometry geometry = Arena();
        c.spoil(settings, geometry);
        EXPECT_EQ(NavMesh::Build(settings, geometry), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    }
}

} // namespace
