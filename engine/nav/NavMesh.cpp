/*
 * Wraps a single-tile Detour mesh with one query, one filter and one crowd. Build gets the tile
 * bytes from NavMeshBuilder and Init hooks the objects together; the other methods rely on Init
 * having succeeded. Questions about points first snap them to a polygon through Nearest and treat
 * a zero reference as no mesh there. Agents live in crowd slots addressed by index: targets and
 * velocities are written between updates, UpdateCrowd moves the agents, and AgentState reads the
 * result back.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int MaxQueryNodes = 2048;
// Polygons one ray cast may cross; an arena's mesh has far fewer.
constexpr int MaxRayPolygons = 256;
// How far the end of an agent's path may be slid to a new target instead of asking for a new path.
constexpr float MaxTargetSlide = 1.0f;  // [Units: wu]
constexpr float SlideTolerance = 1e-3f; // [Units: wu]

const float* Ptr(const Vec3& v) {
    return &v.x;
}
float* Ptr(Vec3& v) {
    return &v.x;
}
Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Returns 0 both when the query fails and when no polygon is in the box, and then leaves `out`
// untouched, so callers can preset it. `extents` are half sizes.
dtPolyRef Nearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const Vec3& point,
                  const Vec3& extents, Vec3& out, bool* overPolygon = nullptr) {
    dtPolyRef ref = 0;
    Vec3 nearest = point;
    if (dtStatusFailed(
            query.findNearestPoly(Ptr(point), Ptr(extents), &filter, &ref, Ptr(nearest), overPolygon))) {
        return 0;
    }
    if (ref != 0) {
        out = nearest;
    }
    return ref;
}

// Surface height of `polygon` under `point`, or `fallback` if the query fails.
float HeightOn(const dtNavMeshQuery& query, dtPolyRef polygon, const Vec3& point, float fallback) {
    Vec3 closest = point;
    // closestPointOnPoly clamps to the polygon's border, so a ray end that rounding put slightly
    // outside still gets a height.
    if (dtStatusFailed(query.closestPointOnPoly(polygon, Ptr(point), Ptr(closest), nullptr))) {
        return fallback;
    }
    return closest.y;
}

// Avoidance configurations by quality, sampled adaptively: more divisions, rings and depth find better
// velocities at a higher cost.
void SetUpAvoidance(dtCrowd& crowd) {
    struct Sampling {
        unsigned char divisions, rings, depth;
    };
    static constexpr std::array<Sampling, 4> ByQuality = {{{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}}};
    // Copied from slot 0 before the loop overwrites it, so the fields not set here keep the
    // crowd's defaults.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    for (std::size_t i = 0; i < ByQuality.size(); ++i) {
        params.adaptiveDivs = ByQuality[i].divisions;
        params.adaptiveRings = ByQuality[i].rings;
        params.adaptiveDepth = ByQuality[i].depth;
        crowd.setObstacleAvoidanceParams(static_cast<int>(i), &params);
    }
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p, float cellSize) {
    // Neighbour and corridor look-ahead ranges scale with the agent, as crowds of one size move alike.
    const float size = std::max(p.radius, cellSize);
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.0f);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = size * 8.0f;
    d.pathOptimizationRange = size * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // None leaves the avoidance flag off, so the type stays 0 and plays no part; separation still
    // works. Otherwise the enum is shifted by one to match SetUpAvoidance: Low (1) uses slot 0,
    // High (4) slot 3.
    if (p.avoidance != AvoidanceQuality::None) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    }
    // This is the crowd's own filter, not _filter. If one is changed the other must follow, or the
    // crowd and the queries disagree on what is walkable.
    d.queryFilterType = 0;
    return d;
}

} // namespace

void NavMesh::DetourFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMesh::DetourFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavMesh::DetourFree::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavMesh::NavMesh(const NavMeshSettings& settings) : _settings(settings) {}

// Defined here, where dtQueryFilter is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSettings& settings, const NavMeshGeometry& geometry) {
    std::vector<unsigned char> tile = NavMeshBuilder::Build(settings, geometry);
    if (tile.empty()) {
        return nullptr;
    }
    std::unique_ptr<NavMesh> mesh(new NavMesh(settings));
    if (!mesh->Init(std::move(tile))) {
        Log::Error("navigation mesh not built: Detour could not take the tile");
        return nullptr;
    }
    return mesh;
}

bool NavMesh::Init(std::vector<unsigned char> tile) {
    _tile = std::move(tile);
    _mesh.reset(dtAllocNavMesh());
    // No DT_TILE_FREE_DATA: the bytes belong to _tile.
    if (!_mesh || dtStatusFailed(_mesh->init(_tile.data(), static_cast<int>(_tile.size()), 0))) {
        return false;
    }
    _query.reset(dtAllocNavMeshQuery());
    if (!_query || dtStatusFailed(_query->init(_mesh.get(), MaxQueryNodes))) {
        return false;
    }
    _filter = std::make_unique<dtQueryFilter>();
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(_settings.maxAgents, _settings.maxAgentRadius, _mesh.get())) {
        return false;
    }
    // Has to follow the crowd's init, which creates the parameter slots read and written here.
    SetUpAvoidance(*_crowd);
    return true;
}

int NavMesh::polygonCount() const {
    // The cast picks the public const getTile; the non-const overload is private to Detour. Tile 0
    // is the only tile.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
    return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

Vec3 NavMesh::NearSearch() const {
    const float sideways = _settings.agentRadius + 2.0f * _settings.cellSize;
    return {sideways, _settings.agentHeight, sideways};
}

std::optional<Vec3> NavMesh::FindNearest(const Vec3& point) const {
    Vec3 nearest = point;
    if (Nearest(*_query, *_filter, point, NearSearch(), nearest) == 0) {
        return std::nullopt;
    }
    return nearest;
}

bool NavMesh::AreConnected(const Vec3& from, const Vec3& to) const {
    Vec3 ignored{0.0f};
    const dtPolyRef start = Nearest(*_query, *_filter, from, NearSearch(), ignored);
    const dtPolyRef goal = Nearest(*_query, *_filter, to, NearSearch(), ignored);
    if (start == 0 || goal == 0) {
        return false;
    }
    // A flood over polygon links rather than a path search: no node limit to cut a long way short.
    std::vector<dtPolyRef> open{start};
    // Polygons are marked when queued, not when visited, so each enters `open` at most once and
    // the flood ends even where links form loops.
    std::unordered_set<dtPolyRef> seen{start};
    while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        if (ref == goal) {
            return true;
        }
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly))) {
            continue;
        }
        for (unsigned int link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtPolyRef next = tile->links[link].ref;
            if (next != 0 && seen.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return false;
}

NavRaycastResult NavMesh::Raycast(const Vec3& from, const Vec3& to) const {
    Vec3 start = from;
    const dtPolyRef startRef = Nearest(*_query, *_filter, from, NearSearch(), start);
    if (startRef == 0) {
        return {true, from};
    }
    std::array<dtPolyRef, MaxRayPolygons> visited{};
    dtRaycastHit hit{};
    hit.path = visited.data();
    hit.maxPath = static_cast<int>(visited.size());
    if (dtStatusFailed(_query->raycast(startRef, Ptr(start), Ptr(to), _filter.get(), 0, &hit))) {
        return {true, start};
    }
    // t is FLT_MAX when no wall was met before `to`.
    const bool blocked = hit.t <= 1.0f;
    Vec3 end = blocked ? start + (to - start) * hit.t : to;
    // The last polygon crossed is the one under the end point. Its surface gives the height, as
    // the y interpolated along the ray ignores bumps and slopes.
    const dtPolyRef last =
        hit.pathCount > 0 ? visited[static_cast<std::size_t>(hit.pathCount - 1)] : startRef;
    end.y = HeightOn(*_query, last, end, start.y);
    return {blocked, end};
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    Vec3 nearest = point;
    // The query searches a box, whose corners reach beyond maxDistance: with 1, a point 0.9 off in
    // both x and z is 1.27 away and is refused here.
    if (Nearest(*_query, *_filter, point, Vec3(maxDistance), nearest) == 0 ||
        glm::distance(nearest, point) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

bool NavMesh::IsOnMesh(const Vec3& point) const {
    const float halfHeight = 0.5f * _settings.agentHeight;
    Vec3 nearest = point;
    bool over = false;
    const Vec3 extents(_settings.cellSize, halfHeight, _settings.cellSize);
    // The box picks polygons by their bounds, so a slope can be found though its surface here is
    // too far up or down; the height check catches that. `over` rules out points merely beside a
    // polygon.
    return Nearest(*_query, *_filter, point, extents, nearest, &over) != 0 && over &&
           std::abs(nearest.y - point.y) <= halfHeight;
}

int NavMesh::AddAgent(const Vec3& position, const NavAgentParams& params) {
    // Checked before the crowd is asked, because Detour accepts an agent with no polygon near and
    // leaves it in an invalid state.
    const std::optional<Vec3> placed = FindNearest(position);
    if (!placed) {
        return -1;
    }
    const dtCrowdAgentParams detour = ToDetour(params, _settings.cellSize);
    const int index = _crowd->addAgent(Ptr(*placed), &detour);
    // With the position settled, a negative index means that no slot is free. Logged once per
    // mesh, so that repeated attempts do not flood the log.
    if (index < 0 && !_warnedFull) {
        _warnedFull = true;
        Log::Warning("navigation: the crowd is full (" + std::to_string(_settings.maxAgents) + " agents)");
    }
    return index;
}

void NavMesh::RemoveAgent(int index) {
    // The slot is free from here on and a later AddAgent may return the same index, so callers
    // must drop theirs.
    _crowd->removeAgent(index);
}

void NavMesh::SetAgentParams(int index, const NavAgentParams& params) {
    const dtCrowdAgentParams detour = ToDetour(params, _settings.cellSize);
    _crowd->updateAgentParameters(index, &detour);
}

bool NavMesh::SetAgentTarget(int index, const Vec3& target) {
    Vec3 onMesh = target;
    const dtPolyRef ref = Nearest(*_query, *_filter, target, NearSearch(), onMesh);
    if (ref == 0) {
        return false;
    }
    // A slide takes effect at once; a request only queues the path search, which later crowd
    // updates carry out.
    if (SlideAgentTarget(index, onMesh)) {
        return true;
    }
    return _crowd->requestMoveTarget(index, ref, Ptr(onMesh));
}

bool NavMesh::SlideAgentTarget(int index, const Vec3& onMesh) {
    // A chased target moves a little every frame. A new request would search a path and rebuild the
    // agent's wall boundary each frame; sliding the end of the path it already has costs a short walk
    // over the surface. Whatever does not slide cleanly (a jump, a wall in between) is requested anew.
    dtCrowdAgent* agent = _crowd->getEditableAgent(index);
    // Only a complete path can be slid. While a request is pending the corridor need not lead to
    // the target yet, and a partial one stops short at the nearest reachable point.
    if (agent == nullptr || !agent->active || agent->targetState != DT_CROWDAGENT_TARGET_VALID ||
        agent->partial || agent->corridor.getPathCount() == 0) {
        return false;
    }
    const Vec3 end = ToVec3(agent->corridor.getTarget());
    const auto flat = [](const Vec3& a, const Vec3& b) {
        return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
    };
    // The distance is tested first so that a jump leaves the corridor untouched. Height is left
    // out, so a slope does not use up the allowance.
    if (flat(end, onMesh) > MaxTargetSlide ||
        !agent->corridor.moveTargetPosition(Ptr(onMesh), _query.get(), _filter.get())) {
        return false;
    }
    const Vec3 slid = ToVec3(agent->corridor.getTarget());
    // The end moves along the surface and stops at walls, so a gap here means that something was
    // in the way. The corridor may have changed by then, and the caller must request a path, as
    // SetAgentTarget does.
    if (flat(slid, onMesh) > SlideTolerance) {
        return false;
    }
    // The crowd replans from targetRef and targetPos, so they have to follow the corridor's end;
    // left stale, a later replan would lead back to the old target.
    agent->targetRef = agent->corridor.getLastPoly();
    agent->targetPos[0] = slid.x;
    agent->targetPos[1] = slid.y;
    agent->targetPos[2] = slid.z;
    return true;
}

void NavMesh::HaltAgent(int index) {
    dtCrowdAgent* agent = _crowd->getEditableAgent(index);
    if (agent == nullptr) {
        return;
    }
    // Current, avoidance-chosen and desired velocity are cleared together, so no leftover sets the
    // agent moving again. The target stays, so an agent that has one is steered anew at the next
    // update.
    for (float* v : {agent->vel, agent->nvel, agent->dvel}) {
        v[0] = v[1] = v[2] = 0.0f;
    }
    agent->desiredSpeed = 0.0f;
}

void NavMesh::HoldAgent(int index, const Vec3& position) {
    HaltAgent(index);
    // Only npos is written, not the corridor, which the crowd pulls after it along the surface at
    // the next update. So `position` should be close by; this is no teleport.
    if (dtCrowdAgent* agent = _crowd->getEditableAgent(index)) {
        agent->npos[0] = position.x;
        agent->npos[1] = position.y;
        agent->npos[2] = position.z;
    }
}

NavAgentState NavMesh::AgentState(int index) const {
    const dtCrowdAgent* agent = _crowd->getAgent(index);
    if (agent == nullptr || !agent->active) {
        return {};
    }
    NavAgentState state;
    state.position = ToVec3(agent->npos);
    state.velocity = ToVec3(agent->vel);
    state.onMesh = agent->state == DT_CROWDAGENT_STATE_WALKING;
    switch (agent->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
        state.hasPath = true;
        Vec3 at = state.position;
        // Detour keeps just the next few corners. With one corner 3 away, the next 4 further and
        // the path's end 5 beyond that, the sum is 3 + 4 + 5 = 12; the last straight piece can
        // understate a winding way.
        for (int i = 0; i < agent->ncorners; ++i) {
            const Vec3 corner = ToVec3(&agent->cornerVerts[i * 3]);
            state.remainingDistance += glm::distance(at, corner);
            at = corner;
        }
        const bool endInSight =
            agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        if (!endInSight) {
            state.remainingDistance += glm::distance(at, ToVec3(agent->corridor.getTarget()));
        }
        break;
    }
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        // hasPath stays false while waiting, and the straight distance keeps the agent from
        // looking arrived, as 0 would.
        state.remainingDistance = glm::distance(state.position, ToVec3(agent->targetPos));
        break;
    default:
        break;
    }
    return state;
}

bool NavMesh::AgentOnMesh(int index) const {
    const dtCrowdAgent* agent = _crowd->getAgent(index);
    return agent != nullptr && agent->active && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavMesh::AgentVelocity(int index) const {
    const dtCrowdAgent* agent = _crowd->getAgent(index);
    return agent != nullptr && agent->active ? ToVec3(agent->vel) : Vec3(0.0f);
}

void NavMesh::SetAgentVelocity(int index, const Vec3& velocity) {
    if (dtCrowdAgent* agent = _crowd->getEditableAgent(index)) {
        for (float* v : {agent->vel, agent->nvel, agent->dvel}) {
            v[0] = velocity.x;
            v[1] = velocity.y;
            v[2] = velocity.z;
        }
    }
}

NavSurfaceSamples NavMesh::SampleSurface(float step) const {
    NavSurfaceSamples samples;
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
    if (tile == nullptr || tile->header == nullptr || !(step > 0.0f)) {
        return samples;
    }
    const dtMeshHeader& header = *tile->header;
    samples.step = step;
    samples.minX = header.bmin[0];
    samples.minZ = header.bmin[2];
    // Both ends count: a width of 10 at a step of 0.25 gives 40 + 1 = 41 columns.
    samples.columns = static_cast<int>((header.bmax[0] - header.bmin[0]) / step) + 1;
    samples.rows = static_cast<int>((header.bmax[2] - header.bmin[2]) / step) + 1;
    samples.heights.assign(static_cast<std::size_t>(samples.columns) * static_cast<std::size_t>(samples.rows),
                           std::numeric_limits<float>::quiet_NaN());
    const dtPolyRef base = _mesh->getPolyRefBase(tile);
    std::array<float, 3 * DT_VERTS_PER_POLYGON> corners{};
    for (int p = 0; p < header.polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        if (poly.getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        float lowX = header.bmax[0], highX = header.bmin[0], lowZ = header.bmax[2], highZ = header.bmin[2];
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* at = &tile->verts[poly.verts[v] * 3];
            std::copy(at, at + 3, &corners[static_cast<std::size_t>(v) * 3]);
            lowX = std::min(lowX, at[0]);
            highX = std::max(highX, at[0]);
            lowZ = std::min(lowZ, at[2]);
            highZ = std::max(highZ, at[2]);
        }
        // Rounds inward to the lattice points within the polygon's bounds: from 0.3 to 1.1 past
        // minX at a step of 0.25 is 1.2 to 4.4, so columns 2 to 4.
        const int c0 = std::max(0, static_cast<int>(std::ceil((lowX - samples.minX) / step)));
        const int c1 = std::min(samples.columns - 1, static_cast<int>((highX - samples.minX) / step));
        const int r0 = std::max(0, static_cast<int>(std::ceil((lowZ - samples.minZ) / step)));
        const int r1 = std::min(samples.rows - 1, static_cast<int>((highZ - samples.minZ) / step));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                float point[3] = {samples.minX + static_cast<float>(c) * step, header.bmin[1],
                                  samples.minZ + static_cast<float>(r) * step};
                if (!dtPointInPolygon(point, corners.data(), poly.vertCount)) {
                    continue;
                }
                float height = point[1];
                if (dtStatusFailed(_query->getPolyHeight(base | static_cast<dtPolyRef>(p), point, &height))) {
                    // The first corner's height stands in, so a point found inside the polygon is
                    // not left NaN.
                    height = corners[1];
                }
                // One height per lattice point: where polygons share an edge or lie above each
                // other, the one with the higher index stays.
                samples.heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(samples.columns) +
                                static_cast<std::size_t>(c)] = height;
            }
        }
    }
    return samples;
}

int NavMesh::agentCount() const {
    int count = 0;
    for (int i = 0; i < _crowd->getAgentCount(); ++i) {
        // getAgentCount gives the number of slots, not of agents in use, so the active ones are
        // counted.
        count += _crowd->getAgent(i)->active ? 1 : 0;
    }
    return count;
}

void NavMesh::UpdateCrowd(float dt) {
    // The test is false for NaN as well, which would otherwise spread into positions and
    // velocities.
    if (dt > 0.0f) {
        _crowd->update(dt, nullptr);
    }
}

} // namespace engine
