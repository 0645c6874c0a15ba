/*
 * Builds a navigation mesh from one floor rectangle and the obstacle boxes found through the
 * object's children, then hands it to the world's NavigationWorld. Awake starts the build, and
 * OnDestroy clears the mesh under the same id it was registered with. The build reads fields and
 * transforms once, so later changes count only when BuildNavMesh runs again.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
// The shipped arena builds on 18,000 cells; this keeps a level load within seconds.
constexpr double kMaxCells = 4'000'000.0;
} // namespace

void NavMeshSurface::Describe(TypeBuilder& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius).AtLeast(0).AtMost(10).Unit("wu");
    t.Field("agentHeight", &NavMeshSurface::agentHeight).Above(0).AtMost(100).Unit("wu");
    // The build works on (floorSize / cellSize)² cells; see the check below.
    t.Field("cellSize", &NavMeshSurface::cellSize).AtLeast(0.01).AtMost(10).Unit("wu");
    t.Field("floorSize", &NavMeshSurface::floorSize).AtLeast(0).AtMost(2000).Unit("wu");
    t.Field("floorCenter", &NavMeshSurface::floorCenter).Unit("wu");
    t.Field("maxAgents", &NavMeshSurface::maxAgents).InRange(1, 4096);
    // The crowd holds a quarter more than these, so that agents at the border do not change every step.
    t.Field("avoidingAgents", &NavMeshSurface::avoidingAgents).InRange(1, 4096);
    // Fields can each be within limits and still be too costly together: 2000 x 2000 wu at
    // cellSize 0.2 is 10,000 x 10,000, or 100 million cells. NavMeshBuilder separately refuses
    // more than 4096 cells on a side.
    t.Validate([](Object& self, FieldLoader& loader) {
        const auto& surface = static_cast<const NavMeshSurface&>(self);
        const double cells = (static_cast<double>(surface.floorSize.x) / surface.cellSize) *
                             (static_cast<double>(surface.floorSize.y) / surface.cellSize);
        if (cells > kMaxCells) {
            FieldPath path(loader, "cellSize");
            loader.Fail("the floor would take " + FieldLimits::Number(cells) + " cells, more than the " +
                        FieldLimits::Number(kMaxCells) + " a build may: raise cellSize or shrink floorSize");
        }
    });
}

void NavMeshSurface::Awake() {
    BuildNavMesh();
}

void NavMeshSurface::OnDestroy() {
    if (auto* navigation = gameObject().world().FindService<NavigationWorld>()) {
        navigation->ClearNavMesh(id());
    }
}

bool NavMeshSurface::BuildNavMesh() {
    // Settings not copied here keep their defaults. With cellHeight at 0.2, agentHeight must be at
    // least about 0.6, three cells, for the builder to accept it.
    NavMeshSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.cellSize = cellSize;
    settings.maxAgents = maxAgents;
    settings.avoidingAgents = avoidingAgents;

    NavMeshGeometry geometry;
    const float hx = 0.5f * floorSize.x;
    // The y of floorSize is the depth along local z.
    const float hz = 0.5f * floorSize.y;
    const Transform& t = transform();
    // Corners go around the rectangle because AddFloor splits it along the diagonal from the first
    // to the third. The transform's scale applies here, but not in the cell count checked by
    // Describe.
    geometry.AddFloor({t.TransformPoint(floorCenter + Vec3(-hx, 0.0f, -hz)),
                       t.TransformPoint(floorCenter + Vec3(hx, 0.0f, -hz)),
                       t.TransformPoint(floorCenter + Vec3(hx, 0.0f, hz)),
                       t.TransformPoint(floorCenter + Vec3(-hx, 0.0f, hz))});
    for (const NavMeshObstacle* obstacle : gameObject().GetComponentsInChildren<NavMeshObstacle>()) {
        if (obstacle->enabled()) {
            geometry.AddBox(obstacle->WorldCorners());
        }
    }

    std::unique_ptr<NavMesh> mesh = NavMesh::Build(settings, geometry);
    if (!mesh) {
        Log::Error("NavMeshSurface on \"" + gameObject().name() + "\" built no navigation mesh");
        // Returning before SetNavMesh leaves whatever mesh the world already had in place.
        return false;
    }
    gameObject().world().GetService<NavigationWorld>().SetNavMesh(std::move(mesh), id());
    return true;
}

} // namespace engine
