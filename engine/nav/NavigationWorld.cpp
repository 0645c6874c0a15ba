/*
 * Keeps the enabled agents and the current mesh matched, whichever of the two arrives first. The
 * constructor hooks Step to the world's navigation step and the destructor unhooks it. Agents are
 * held as plain pointers, so each must be removed before it is freed.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"

namespace engine {

NavigationWorld::NavigationWorld(World& world) : _world(world) {
    _world.OnNavigationStep().Add(this, &NavigationWorld::Step);
}

NavigationWorld::~NavigationWorld() {
    _world.OnNavigationStep().Remove(this, &NavigationWorld::Step);
}

void NavigationWorld::SetNavMesh(std::unique_ptr<NavMesh> mesh, ObjectId owner) {
    if (_mesh) {
        // Agents leave while the old mesh still exists, because the move assignment below destroys
        // it.
        for (NavMeshAgent* agent : _agents) {
            agent->LeaveCrowd(*_mesh);
        }
    }
    _fieldTier.Reset();
    _mesh = std::move(mesh);
    _owner = _mesh ? owner : NoObject;
    if (_mesh) {
        for (NavMeshAgent* agent : _agents) {
            agent->JoinCrowd(*_mesh);
        }
    }
}

void NavigationWorld::ClearNavMesh(ObjectId owner) {
    if (_mesh && owner == _owner) {
        SetNavMesh(nullptr, NoObject);
    }
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) {
        return;
    }
    _agents.push_back(&agent);
    if (!_mesh) {
        return;
    }
    // The count already includes this agent, since it was pushed above: the first one asks with 1.
    if (_fieldTier.Takes(*_mesh, _agents.size())) {
        _fieldTier.Adopt(*_mesh, agent);
    } else {
        agent.JoinCrowd(*_mesh);
    }
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    const auto found = std::find(_agents.begin(), _agents.end(), &agent);
    if (found == _agents.end()) {
        return;
    }
    if (_mesh) {
        agent.LeaveCrowd(*_mesh);
    }
    _agents.erase(found);
}

void NavigationWorld::Step(float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!_mesh || !(dt > 0.0f)) {
        return;
    }
    _fieldTier.Assign(*_mesh, _agents);
    for (NavMeshAgent* agent : _agents) {
        agent->BeforeCrowdUpdate(*_mesh);
    }
    _mesh->UpdateCrowd(dt);
    for (NavMeshAgent* agent : _agents) {
        agent->AfterCrowdUpdate(*_mesh, dt);
    }
    _fieldTier.Move(*_mesh, _agents, dt);
}

} // namespace engine
