/*
 * Keeps a game object and its agent on the navigation mesh in step. Each crowd step is framed by
 * two calls: BeforeCrowdUpdate passes outside moves and changed parameters to the crowd, and
 * AfterCrowdUpdate writes the simulated position back to the object. They share _placedAt, which
 * tells the agent's own moves from other code's, and _applied, the parameters the crowd last
 * received. While a field tier is set, both calls return early and the queries answer from the
 * _field members instead.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/FieldTier.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
// With no stopping distance the crowd eases in toward the end without ever quite reaching it; this
// close counts as there.
constexpr float ArrivalTolerance = 0.05f; // [Units: wu]
// Moves smaller than this between frames are float noise from the transform, not someone moving us.
constexpr float MovedTolerance = 1e-3f; // [Units: wu]
} // namespace

void NavMeshAgent::Describe(TypeBuilder& t) {
    t.Field("speed", &NavMeshAgent::speed).AtLeast(0).AtMost(100).Unit("wu/s");
    t.Field("acceleration", &NavMeshAgent::acceleration).AtLeast(0).AtMost(1000).Unit("wu/s²");
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed).AtLeast(0).Unit("degrees/s");
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).AtLeast(0).Unit("wu");
    // The crowd's neighbour search grows with the square of the radius.
    t.Field("radius", &NavMeshAgent::radius).AtLeast(0).AtMost(10).Unit("wu");
    t.Field("height", &NavMeshAgent::height).Above(0).AtMost(100).Unit("wu");
    t.Field("avoidanceQuality", &NavMeshAgent::avoidanceQuality);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() {
    // Cleared before registering, because Place resumes a destination whenever _hasDestination is
    // set; a leftover one would send a re-enabled agent walking again.
    _hasDestination = false;
    _arrived = false;
    gameObject().world().GetService<NavigationWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (auto* navigation = gameObject().world().FindService<NavigationWorld>()) {
        navigation->RemoveAgent(*this);
    }
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // A crowd agent needs a valid index to receive a target, while an agent on the field passes
    // without one.
    if (!isActiveAndEnabled() || _mesh == nullptr || (_crowdIndex < 0 && !onField())) {
        return false;
    }
    // Repeating the same target every frame requests no new path and leaves _arrived alone, so a
    // halted agent stays halted.
    if (_hasDestination && target == _destination) {
        return true;
    }
    // On the field this only asks whether the target can be reached; in the crowd the same call
    // also hands the target over. The members are written afterwards, so a refusal keeps the
    // previous destination.
    if (onField() ? !_field->Reaches(*_mesh, target) : !_mesh->SetAgentTarget(_crowdIndex, target)) {
        return false;
    }
    _destination = target;
    _hasDestination = true;
    _arrived = false;
    // Sent to where it stands (an enemy stopping in reach): stopped now, not after a frame of drift.
    const Vec3 here = transform().position();
    // Straight-line distance here, whereas AfterCrowdUpdate compares the distance left along the
    // path. With stoppingDistance 2, a target 1.5 away halts the agent at once.
    if (glm::distance(here, target) <= std::max(stoppingDistance, ArrivalTolerance)) {
        Arrive(*_mesh, here);
    }
    return true;
}

void NavMeshAgent::Arrive(NavMesh& mesh, const Vec3& at) {
    _arrived = true;
    _heldAt = at;
    if (onField()) {
        _fieldVelocity = Vec3(0.0f);
        return;
    }
    mesh.HoldAgent(_crowdIndex, at);
    // Relies on _arrived being set above, which makes WantedParams return speed 0. Once _arrived
    // is cleared, the wanted speed differs from _applied again and BeforeCrowdUpdate restores it.
    _applied = WantedParams();
    mesh.SetAgentParams(_crowdIndex, _applied);
}

Vec3 NavMeshAgent::destination() const {
    return _hasDestination ? _destination : transform().position();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!isActiveAndEnabled() || _mesh == nullptr) {
        return false;
    }
    const std::optional<Vec3> placed = _mesh->FindNearest(position);
    if (!placed) {
        return false;
    }
    // Must precede Place, which would otherwise resume the old destination from the new spot.
    _hasDestination = false;
    _arrived = false;
    // Moved before Place, which records the transform's position in _placedAt; the next
    // BeforeCrowdUpdate then sees no outside move.
    transform().setPosition(*placed);
    if (onField()) {
        _fieldVelocity = Vec3(0.0f);
        _fieldOnMesh = true;
        _placedAt = *placed;
        return true;
    }
    Place(*_mesh, *placed);
    return _crowdIndex >= 0;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (onField()) {
        return _fieldOnMesh;
    }
    return _mesh != nullptr && _crowdIndex >= 0 && _mesh->AgentOnMesh(_crowdIndex);
}

float NavMeshAgent::remainingDistance() const {
    if (onField()) {
        return _hasDestination && _fieldOnMesh ? _fieldRemaining : 0.0f;
    }
    return _mesh != nullptr && _crowdIndex >= 0 ? _mesh->AgentState(_crowdIndex).remainingDistance : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    if (onField()) {
        return _fieldVelocity;
    }
    return _mesh != nullptr && _crowdIndex >= 0 ? _mesh->AgentVelocity(_crowdIndex) : Vec3(0.0f);
}

NavAgentParams NavMeshAgent::WantedParams() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    // Zero speed is how both a pause and an arrival hold the agent, so its destination need not be
    // dropped.
    p.speed = isStopped || _arrived ? 0.0f : speed;
    p.acceleration = acceleration;
    p.avoidance = avoidanceQuality;
    return p;
}

void NavMeshAgent::JoinCrowd(NavMesh& mesh) {
    _mesh = &mesh;
    Place(mesh, transform().position());
}

void NavMeshAgent::LeaveCrowd(NavMesh& mesh) {
    _field = nullptr;
    if (_crowdIndex >= 0) {
        mesh.RemoveAgent(_crowdIndex);
    }
    _crowdIndex = -1;
    _mesh = nullptr;
}

void NavMeshAgent::Place(NavMesh& mesh, const Vec3& position) {
    if (_crowdIndex >= 0) {
        mesh.RemoveAgent(_crowdIndex);
    }
    // Reset before WantedParams, or an agent moved after arriving would rejoin with speed 0.
    _arrived = false;
    _applied = WantedParams();
    _crowdIndex = mesh.AddAgent(position, _applied);
    // Recorded even when AddAgent fails, so an agent without a slot tries again only after its
    // object has moved.
    _placedAt = transform().position();
    if (_crowdIndex >= 0 && _hasDestination) {
        mesh.SetAgentTarget(_crowdIndex, _destination);
    }
}

void NavMeshAgent::BeforeCrowdUpdate(NavMesh& mesh) {
    if (onField()) {
        return;
    }
    const Vec3 here = transform().position();
    // Also how an agent left off the mesh gets on: its object is moved to where there is mesh.
    if (glm::distance(here, _placedAt) > MovedTolerance) {
        Place(mesh, here);
        // Place has just applied fresh parameters, so there is nothing left to compare.
        return;
    }
    if (_crowdIndex < 0) {
        return;
    }
    const NavAgentParams wanted = WantedParams();
    if (!(wanted == _applied)) {
        mesh.SetAgentParams(_crowdIndex, wanted);
        _applied = wanted;
    }
}

void NavMeshAgent::AfterCrowdUpdate(NavMesh& mesh, float dt) {
    if (_crowdIndex < 0 || onField()) {
        return;
    }
    const NavAgentState state = mesh.AgentState(_crowdIndex);
    if (!state.onMesh) {
        return;
    }
    if (_arrived) {
        // Separation and collision handling push even an agent at rest; a stopped one is put back.
        mesh.HoldAgent(_crowdIndex, _heldAt);
        transform().setPosition(_heldAt);
        _placedAt = transform().position();
        return;
    }
    transform().setPosition(state.position);
    _placedAt = transform().position();
    Vec3 moving = state.velocity;
    // Without a path the remaining distance says nothing about arrival, so hasPath is tested
    // first.
    if (_hasDestination && state.hasPath &&
        state.remainingDistance <= std::max(stoppingDistance, ArrivalTolerance)) {
        Arrive(mesh, state.position);
        // Zero velocity makes TurnToward return early, so the agent keeps its facing on arrival.
        moving = Vec3(0.0f);
    }
    if (updateRotation) {
        TurnToward(moving, dt);
    }
}

void NavMeshAgent::TurnToward(const Vec3& velocity, float dt) {
    const Vec3 flat(velocity.x, 0.0f, velocity.z);
    // Compares the squared length, so speeds below 0.01 wu/s do not turn the agent; so short a
    // vector gives no dependable heading.
    if (glm::dot(flat, flat) < 1e-4f) {
        return;
    }
    const Quat current = transform().rotation();
    const Quat target = math::LookRotation(flat);
    // A quaternion and its negative are the same rotation, so abs picks the shorter turn; min
    // keeps rounding above 1 from making acos return NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float step = std::max(angularSpeed, 0.0f) * dt;
    // At 120 degrees/s and a dt of 0.05 the step is 6 degrees, so a 90 degree turn slerps by 6/90.
    // The first branch also covers an angle of 0, which would otherwise be a divisor.
    transform().setRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
}

} // namespace engine
