#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/UniformGrid.h"
#include "engine/nav/FlowField.h"

namespace engine {

class NavMesh;
class NavMeshAgent;

// The outer tier of a big crowd. Steering with avoidance costs about a microsecond an agent and
// grows with the neighbours in range, so only the agents nearest their destinations (the mesh's
// `avoidingAgents`, those about to reach or fight) stay in the crowd. The others walk down a shared
// flow field toward their destination, keep apart from everyone through a grid of positions rebuilt
// each step, slide along the mesh's edges, and never push an agent that has stopped. An agent
// changes tier where it stands with the velocity it had, and a little slack between the two
// thresholds keeps one at the border from changing every step.
class FieldTier {
public:
    FieldTier();
    ~FieldTier();
    FieldTier(const FieldTier&) = delete;
    FieldTier& operator=(const FieldTier&) = delete;

    // Puts each agent in the crowd or on the field by how near its destination it is.
    void Assign(NavMesh& mesh, const std::vector<NavMeshAgent*>& agents);
    // Whether a crowd of `agents` has walkers on the field.
    bool Takes(const NavMesh& mesh, std::size_t agents) const;
    // A newcomer while the field is in use starts on it; the next split may take it into the crowd.
    void Adopt(NavMesh& mesh, NavMeshAgent& agent);
    // Moves the field's walkers one step; the crowd's agents, already moved, are obstacles to them.
    void Move(NavMesh& mesh, const std::vector<NavMeshAgent*>& agents, float dt);
    // The mesh is gone or replaced: its field goes with it.
    void Reset();

    // Whether a walker can be sent to `target`: there is walkable surface near it.
    bool Reaches(NavMesh& mesh, const Vec3& target);
    std::size_t walkers() const { return _walkers; }
    // Null until a walker has needed it.
    const FlowField* field() const { return _field.get(); }

private:
    static std::size_t Avoiding(const NavMesh& mesh);
    FlowField& FieldOf(NavMesh& mesh);
    void EnterField(NavMesh& mesh, NavMeshAgent& agent);
    void LeaveField(NavMesh& mesh, NavMeshAgent& agent);
    Vec3 Walk(NavMeshAgent& agent, std::size_t self, float dt);
    float Reach(const NavMeshAgent& agent) const;

    std::unique_ptr<FlowField> _field;
    const NavMesh* _fieldMesh = nullptr;
    UniformGrid _grid;
    std::vector<Vec3> _positions;
    std::vector<float> _radii;
    std::vector<bool> _pinned; // stopped, or in the crowd: others go round, never push
    std::vector<Vec3> _next;
    std::vector<std::size_t> _near; // scratch: one walker's neighbours
    float _widest = 0.0f;           // the largest radius this step, how far a neighbour query must look
    std::vector<float> _keys;
    std::vector<float> _scratch;
    std::size_t _walkers = 0;
};

} // namespace engine
