#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void NavMeshSurface::Describe(TypeBuilder& t) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius);
    t.Field("agentHeight", &NavMeshSurface::agentHeight);
    t.Field("cellSize", &NavMeshSurface::cellSize);
    t.Field("floorSize", &NavMeshSurface::floorSize);
    t.Field("floorCenter", &NavMeshSurface::floorCenter);
    t.Field("maxAgents", &NavMeshSurface::maxAgents);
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
    NavMeshSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.cellSize = cellSize;
    settings.maxAgents = maxAgents;

    NavMeshGeometry geometry;
    const float hx = 0.5f * floorSize.x;
    const float hz = 0.5f * floorSize.y;
    const Transform& t = transform();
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
        return false;
    }
    gameObject().world().GetService<NavigationWorld>().SetNavMesh(std::move(mesh), id());
    return true;
}

} // namespace engine
