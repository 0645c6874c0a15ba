#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class TypeBuilder;

// A level's walkable floor: a rectangle in this object's local space (so the level's placement
// applies), minus every NavMeshObstacle on this object and below it.
//
// The mesh is built in Awake. Creation runs over a level's whole tree once it is built and placed, parent
// before children, so the surface on the level's root has its mesh before any agent of the level is
// enabled and before any first frame; agents enabled earlier join it as it arrives. A newer surface's
// mesh replaces the current one; destroying this surface drops its mesh unless a newer one replaced it.
class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float cellSize = 0.2f;
    Vec2 floorSize{20.0f};   // local width along x, depth along z
    int maxAgents = 512;     // agents its crowd holds at once
    int avoidingAgents = 96; // agents that steer around each other; the rest walk a flow field
    Vec3 floorCenter{0.0f};  // local

    // Builds from the current tree and hands the mesh to the world; false (logged) when nothing walkable
    // came of it, leaving the current mesh as it is.
    bool BuildNavMesh();

    static void Describe(TypeBuilder& t);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
