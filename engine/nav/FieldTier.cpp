/*
 * Splits the agents of a navigation mesh between its crowd and walkers that follow a flow field.
 * Assign ranks agents by flat distance to their destination and moves them across through
 * EnterField and LeaveField, with a band between the two limits to damp flipping back and forth;
 * Adopt puts one straight on the field. Move snapshots positions, radii and pinned flags, rebuilds
 * the grid, has Walk work out new positions from that snapshot, then writes them to the
 * transforms. The count in _walkers decides whether Move does anything.
 */
#include "engine/nav/FieldTier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {
constexpr float kNoDestination = std::numeric_limits<float>::infinity();
// Agents past the avoiding count by this share still stay in the crowd once in it.
constexpr float kStaySlack = 0.25f;
// As hard as the crowd's separation pushes.
constexpr float kSeparationWeight = 2.0f;
// Neighbours this much beyond touching still feel the push.
constexpr float kSeparationMargin = 0.1f;  // [Units: wu]
constexpr float kGridCell = 1.0f;          // [Units: wu]
constexpr float kArrivalTolerance = 0.05f; // [Units: wu] as the crowd's agents
constexpr float kMovedTolerance = 1e-3f;   // [Units: wu]

float FlatDistanceSquared(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The k-th smallest key, or +infinity past the end.
float KthKey(const std::vector<float>& keys, std::vector<float>& scratch, std::size_t k) {
    if (k >= keys.size()) {
        // The largest finite float, not infinity: with too few agents to fill the limit, a finite
        // distance still passes the strict tests in Assign, while kNoDestination still fails them.
        return std::numeric_limits<float>::max();
    }
    scratch = keys;
    std::nth_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(k), scratch.end());
    return scratch[k];
}
} // namespace

FieldTier::FieldTier() = default;
FieldTier::~FieldTier() = default;

void FieldTier::Reset() {
    _field.reset();
    _fieldMesh = nullptr;
    _walkers = 0;
}

FlowField& FieldTier::FieldOf(NavMesh& mesh) {
    // One field is kept and matched to its mesh by address. Walk uses _field directly, so Move has
    // to come through here first.
    if (!_field || _fieldMesh != &mesh) {
        _field = std::make_unique<FlowField>(mesh);
        _fieldMesh = &mesh;
    }
    return *_field;
}

float FieldTier::Reach(const NavMeshAgent& agent) const {
    return std::max(agent.radius, 0.0f) + 2.0f * FlowField::kSampleStep;
}

bool FieldTier::Reaches(NavMesh& mesh, const Vec3& target) {
    return FieldOf(mesh).Nearest(target, mesh.NearSearch().x).has_value();
}

std::size_t FieldTier::Avoiding(const NavMesh& mesh) {
    const int maxAgents = std::max(1, mesh.settings().maxAgents);
    // At most four fifths of the crowd's capacity, in whole numbers: maxAgents 100 allows 80,
    // while maxAgents 1 gives 0 and is raised to 1.
    return static_cast<std::size_t>(
        std::clamp(mesh.settings().avoidingAgents, 1, std::max(1, maxAgents * 4 / 5)));
}

bool FieldTier::Takes(const NavMesh& mesh, std::size_t agents) const {
    // Stays true while anyone still walks, even when the count has dropped below the limit, so
    // that Assign keeps running and can bring walkers back.
    return _walkers > 0 || agents > Avoiding(mesh);
}

void FieldTier::Assign(NavMesh& mesh, const std::vector<NavMeshAgent*>& agents) {
    const int maxAgents = std::max(1, mesh.settings().maxAgents);
    const std::size_t avoiding = Avoiding(mesh);
    if (!Takes(mesh, agents.size())) {
        return;
    }
    // With maxAgents 100 and avoiding 40, an agent joins among the nearest 40 and leaves only once
    // outside the nearest 50. No more than `staying` keys lie strictly below stayBelow, and ties
    // lose, so the limits never pick more than maxAgents for the crowd.
    const auto staying =
        std::min(static_cast<std::size_t>(maxAgents),
                 avoiding + static_cast<std::size_t>(kStaySlack * static_cast<float>(avoiding)));
    _keys.resize(agents.size());
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const NavMeshAgent& a = *agents[i];
        _keys[i] = a._hasDestination ? FlatDistanceSquared(a.transform().position(), a._destination)
                                     : kNoDestination;
    }
    const float joinBelow = KthKey(_keys, _scratch, avoiding);
    const float stayBelow = KthKey(_keys, _scratch, staying);
    // Out first, so the crowd has room for those coming in.
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (!agents[i]->onField() && !(_keys[i] < stayBelow)) {
            EnterField(mesh, *agents[i]);
        }
    }
    std::size_t walkers = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (agents[i]->onField() && _keys[i] < joinBelow) {
            LeaveField(mesh, *agents[i]);
        }
        walkers += agents[i]->onField() ? 1 : 0;
    }
    _walkers = walkers;
}

void FieldTier::Adopt(NavMesh& mesh, NavMeshAgent& agent) {
    agent._mesh = &mesh;
    EnterField(mesh, agent);
    // Counted at once so that Move steps this agent even before the next Assign, which recounts
    // from scratch.
    ++_walkers;
}

void FieldTier::EnterField(NavMesh& mesh, NavMeshAgent& agent) {
    Vec3 velocity(0.0f);
    if (agent._crowdIndex >= 0) {
        // Read before RemoveAgent gives up the index, so that the walk carries on at the crowd's
        // velocity instead of from rest.
        velocity = agent._arrived ? Vec3(0.0f) : mesh.AgentVelocity(agent._crowdIndex);
        mesh.RemoveAgent(agent._crowdIndex);
        agent._crowdIndex = -1;
    }
    agent._field = this;
    agent._fieldVelocity = velocity;
    const Vec3 here = agent.transform().position();
    // With no spot within reach the agent keeps its position and is marked off the mesh, and Move
    // does not walk it until it is shifted to a place that has one.
    const std::optional<Vec3> placed = FieldOf(mesh).Nearest(here, Reach(agent));
    agent._fieldOnMesh = placed.has_value();
    if (placed && FlatDistanceSquared(*placed, here) > kMovedTolerance * kMovedTolerance) {
        agent.transform().setPosition(*placed);
    }
    agent._placedAt = agent.transform().position();
}

void FieldTier::LeaveField(NavMesh& mesh, NavMeshAgent& agent) {
    const Vec3 velocity = agent._fieldVelocity;
    const bool arrived = agent._arrived;
    const Vec3 heldAt = agent._heldAt;
    agent._field = nullptr;
    agent.Place(mesh, agent.transform().position());
    if (agent._crowdIndex < 0) {
        return;
    }
    if (arrived) {
        agent.Arrive(mesh, heldAt);
    } else {
        mesh.SetAgentVelocity(agent._crowdIndex, velocity);
    }
}

void FieldTier::Move(NavMesh& mesh, const std::vector<NavMeshAgent*>& agents, float dt) {
    if (_walkers == 0) {
        return;
    }
    FlowField& field = FieldOf(mesh);
    _positions.resize(agents.size());
    _radii.resize(agents.size());
    _pinned.resize(agents.size());
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent& a = *agents[i];
        Vec3 here = a.transform().position();
        if (a.onField() && FlatDistanceSquared(here, a._placedAt) > kMovedTolerance * kMovedTolerance) {
            // Moved by other code (a knock-back): walks on from there, as an agent of the crowd would.
            const std::optional<Vec3> placed = field.Nearest(here, Reach(a));
            a._fieldOnMesh = placed.has_value();
            a._arrived = false;
            if (placed) {
                here = *placed;
                a.transform().setPosition(here);
            }
            // Recorded even when nothing was found, so an agent off the mesh is searched for again
            // only after moving more than kMovedTolerance.
            a._placedAt = a.transform().position();
        }
        _positions[i] = here;
        _radii[i] = std::max(a.radius, 0.0f);
        // Pinned agents do not yield: Walk treats them as walls and takes the whole of an overlap
        // on itself. A walker that merely lacks a destination is not pinned and can be nudged
        // aside.
        _pinned[i] = !a.onField() || a._arrived || a.isStopped;
    }
    _widest = _radii.empty() ? 0.0f : *std::max_element(_radii.begin(), _radii.end());
    _grid.Rebuild(_positions, kGridCell);
    _next = _positions;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent& a = *agents[i];
        if (a.onField() && a._fieldOnMesh && !_pinned[i]) {
            _next[i] = Walk(a, i, dt);
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent& a = *agents[i];
        if (!a.onField() || !a._fieldOnMesh || _pinned[i]) {
            if (a.onField() && a.isStopped) {
                a._fieldVelocity = Vec3(0.0f);
            }
            continue;
        }
        a.transform().setPosition(_next[i]);
        a._placedAt = a.transform().position();
        // Both sides are squared. A stoppingDistance of 0 still arrives within 0.05, as a step
        // seldom lands exactly on the point.
        if (a._hasDestination && FlatDistanceSquared(_next[i], a._destination) <=
                                     std::pow(std::max(a.stoppingDistance, kArrivalTolerance), 2.0f)) {
            a.Arrive(mesh, _next[i]);
        }
        if (a.updateRotation) {
            a.TurnToward(a._fieldVelocity, dt);
        }
    }
    field.ForgetUnused();
}

// One walker's step: down the field at its speed, pushed apart from its neighbours, its velocity
// changing no faster than its acceleration allows, then out of any overlap and along the edges.
Vec3 FieldTier::Walk(NavMeshAgent& a, std::size_t self, float dt) {
    const Vec3 p = _positions[self];
    const float radius = _radii[self];
    const bool going = a._hasDestination && !a.isStopped;
    Vec3 desired(0.0f);
    if (going) {
        const FlowField::Guide guide = _field->Toward(a._destination, p);
        desired = guide.direction * a.speed;
        a._fieldRemaining = guide.distance;
    }
    // The neighbours that can matter this step, gathered once.
    const float most = std::max(a.speed, 0.5f) * dt;
    // The last term leaves room for this walker's own step, because the overlap pass reuses the
    // list after moving. Radii of 0.5, speed 3 and dt 0.02 make `most` 0.06 and the query 0.5 +
    // 0.5 + 0.1 + 0.12 = 1.22.
    const float query = radius + _widest + kSeparationMargin + 2.0f * most;
    _near.clear();
    _grid.ForEachNear(p, query, [&](int j) {
        const auto other = static_cast<std::size_t>(j);
        if (other != self && FlatDistanceSquared(p, _positions[other]) < query * query) {
            _near.push_back(other);
        }
    });
    Vec3 push(0.0f);
    for (const std::size_t j : _near) {
        const Vec3& q = _positions[j];
        const float reach = radius + _radii[j] + kSeparationMargin;
        const float d2 = FlatDistanceSquared(p, q);
        if (d2 >= reach * reach || d2 < 1e-8f) {
            continue;
        }
        const float d = std::sqrt(d2);
        // The push grows linearly from 0 at `reach` towards 1 at the centre. Two radii of 0.5 give
        // reach 1.1, so at distance 0.88 it is 0.2, which at speed 3 adds 1.2 to the desired
        // velocity.
        push += Vec3(p.x - q.x, 0.0f, p.z - q.z) / d * ((reach - d) / reach);
    }
    desired += push * (kSeparationWeight * std::max(a.speed, 0.5f));
    Vec3 velocity = a._fieldVelocity;
    const Vec3 change = desired - velocity;
    // The largest velocity change this step: acceleration 8 and dt 0.05 allow 0.4, so a wanted
    // change of 2 is cut to a fifth. A zero change is never divided by, since `length` must exceed
    // `turn`.
    const float turn = std::max(a.acceleration, 0.0f) * dt;
    const float length = glm::length(change);
    velocity += length > turn ? change * (turn / length) : change;
    // No pressing on into a neighbour already touched: slide past it, as a packed crowd does. A
    // walker that merely touches may be walking away itself; one standing or overlapping is a wall.
    for (const std::size_t j : _near) {
        const Vec3& q = _positions[j];
        const float touch = radius + _radii[j] + (_pinned[j] ? kSeparationMargin : 0.0f);
        const float d2 = FlatDistanceSquared(p, q);
        if (d2 >= touch * touch || d2 < 1e-8f) {
            continue;
        }
        const Vec3 away = Vec3(p.x - q.x, 0.0f, p.z - q.z) / std::sqrt(d2);
        // Negative means heading towards the neighbour; removing just that part keeps the sideways
        // motion. With away (1, 0, 0) and velocity (-2, 0, 1), (0, 0, 1) remains.
        const float into = glm::dot(velocity, away);
        if (into < 0.0f) {
            velocity -= away * into;
        }
    }
    const float speed = glm::length(velocity);
    // The push can lift a walker past its own speed, so it is capped again. Without a destination
    // the cap is at least 0.5, which lets even an agent of speed 0 give way.
    const float cap = a.isStopped ? 0.0f : going ? a.speed : std::max(a.speed, 0.5f);
    if (speed > cap && speed > 0.0f) {
        velocity *= cap / speed;
    }
    const Vec3 moved = p + velocity * dt;
    Vec3 next = moved;
    // Out of overlaps: half the way against another walker, all of it against a pinned agent.
    for (const std::size_t j : _near) {
        const Vec3& q = _positions[j];
        const float touch = radius + _radii[j];
        const float d2 = FlatDistanceSquared(next, q);
        if (d2 >= touch * touch || d2 < 1e-8f) {
            continue;
        }
        const float d = std::sqrt(d2);
        next += Vec3(next.x - q.x, 0.0f, next.z - q.z) / d * ((touch - d) * (_pinned[j] ? 1.0f : 0.5f));
    }
    // A packed crowd settles over a few steps rather than jolting in one.
    const Vec3 correction = next - moved;
    const float correctionLength = glm::length(correction);
    if (correctionLength > 2.0f * most) {
        next = moved + correction * (2.0f * most / correctionLength);
    }
    std::optional<Vec3> placed = _field->OnSurface(next);
    // If the full move leaves the surface, x alone is tried, then z alone. The blocked axis loses
    // its velocity, so the walker does not carry it into the edge next step; if neither half
    // holds, it rests at p.
    if (!placed) {
        // Along the edge: keep whichever half of the move stays on the surface.
        placed = _field->OnSurface(Vec3(next.x, p.y, p.z));
        if (placed) {
            velocity.z = 0.0f;
        } else if ((placed = _field->OnSurface(Vec3(p.x, p.y, next.z)))) {
            velocity.x = 0.0f;
        } else {
            placed = p;
            velocity = Vec3(0.0f);
        }
    }
    a._fieldVelocity = Vec3(velocity.x, 0.0f, velocity.z);
    return *placed;
}

} // namespace engine
