#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/World.h"
#include "engine/nav/FieldTier.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

// The world's navigation: the current mesh and the agents on it. Moves the crowd once per frame, after
// Update (where game code sets destinations) and before routines resume: first the agents are split
// between the crowd and the flow field (see FieldTier), then the crowd moves, then the field.
class NavigationWorld : public WorldService {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Null until a level has built a mesh.
    NavMesh* navMesh() const { return _mesh.get(); }
    // Makes `mesh` current in place of any older one; every agent is put on it where it stands.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh, ObjectId owner);
    // Drops the current mesh only if `owner` set it, so an old level going away at the end of the frame
    // leaves its successor's mesh alone.
    void ClearNavMesh(ObjectId owner);

    // Engine side: enabled agents, in the order they were enabled.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // The agents outside the crowd, on the flow field.
    const FieldTier& fieldTier() const { return _fieldTier; }

private:
    void Step(float dt);

    World& _world;
    std::unique_ptr<NavMesh> _mesh;
    ObjectId _owner = NoObject;
    std::vector<NavMeshAgent*> _agents;
    FieldTier _fieldTier;
};

} // namespace engine
