#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;

namespace engine {

template <class E> struct EnumNames;

// A ray cast along the mesh surface. `end` is where the ray stopped on the mesh when blocked, and the
// target point brought onto the mesh when clear.
struct NavRaycastResult {
    bool blocked = true;
    Vec3 end{0.0f};
};

// How hard an agent works at steering around the others; better costs more per agent and frame.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

template <> struct EnumNames<AvoidanceQuality> {
    static constexpr std::pair<AvoidanceQuality, std::string_view> values[] = {
        {AvoidanceQuality::None, "None"},     {AvoidanceQuality::Low, "Low"},
        {AvoidanceQuality::Medium, "Medium"}, {AvoidanceQuality::Good, "Good"},
        {AvoidanceQuality::High, "High"},
    };
};

struct NavAgentParams {
    float radius = 0.5f;       // [Units: wu] [Limit: >= 0]
    float height = 2.0f;       // [Units: wu] [Limit: > 0]
    float speed = 3.5f;        // [Units: wu/s] [Limit: >= 0]
    float acceleration = 8.0f; // [Units: wu/s^2] [Limit: >= 0]
    AvoidanceQuality avoidance = AvoidanceQuality::High;

    bool operator==(const NavAgentParams&) const = default;
};

// One crowd agent as of the last crowd update.
struct NavAgentState {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    bool onMesh = false;
    // A path to the target (or to the reachable point nearest it) is known.
    bool hasPath = false;
    // Along the path's next corners, then straight on to the path's end; 0 without a target.
    float remainingDistance = 0.0f;
};

// The walkable surface sampled on a square lattice over the mesh's bounds: the height at each walkable
// sample point, NaN where there is no mesh. Row-major, rows along z.
struct NavSurfaceSamples {
    float minX = 0.0f;
    float minZ = 0.0f;
    float step = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
};

// A built navigation mesh with its query object, its all-areas filter and the crowd of agents on it.
class NavMesh {
public:
    // Null, with the reason logged, when nothing walkable could be built.
    static std::unique_ptr<NavMesh> Build(const NavMeshSettings& settings, const NavMeshGeometry& geometry);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return _settings; }
    int polygonCount() const;

    // `from` is first brought onto the nearest polygon (within NearSearch()); a start with no polygon
    // near reports blocked at `from`. Heights of `from` and `to` only matter for finding polygons.
    NavRaycastResult Raycast(const Vec3& from, const Vec3& to) const;
    // The mesh point nearest `point`, if one lies within `maxDistance`.
    std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;
    // Whether `point` stands over a polygon, within half an agent height of its surface.
    bool IsOnMesh(const Vec3& point) const;
    // Whether an agent can walk from `from` to `to`: both have a polygon within NearSearch() and the
    // two polygons belong to one connected piece of the mesh.
    bool AreConnected(const Vec3& from, const Vec3& to) const;
    // The nearest mesh point within NearSearch() of `point`: how far an agent or a ray start may be
    // off the mesh and still be put on it.
    std::optional<Vec3> FindNearest(const Vec3& point) const;
    // Half extents of that search: an agent radius plus two cells sideways (so an object pressed against
    // a wall still finds the eroded edge), an agent height up and down.
    Vec3 NearSearch() const;

    // Crowd. Indices stay valid until removed; -1 when no polygon is near or the crowd is full.
    int AddAgent(const Vec3& position, const NavAgentParams& params);
    void RemoveAgent(int index);
    void SetAgentParams(int index, const NavAgentParams& params);
    // False when no polygon is near `target`.
    bool SetAgentTarget(int index, const Vec3& target);
    // Zeroes the agent's velocity at once, so it stops where it stands.
    void HaltAgent(int index);
    // Halts the agent and puts it back at `position` (where it stopped), undoing any push by the
    // crowd's separation and collision handling.
    void HoldAgent(int index, const Vec3& position);
    NavAgentState AgentState(int index) const;
    // The parts of AgentState that cost no path walk.
    bool AgentOnMesh(int index) const;
    Vec3 AgentVelocity(int index) const;
    // Sets the agent moving at `velocity` at once (an agent handed over from elsewhere keeps its pace).
    void SetAgentVelocity(int index, const Vec3& velocity);
    // The surface every `step` world units, for walkers that leave the crowd.
    NavSurfaceSamples SampleSurface(float step) const;
    int agentCount() const;
    // Moves every agent; nothing happens for a step that is not positive.
    void UpdateCrowd(float dt);

private:
    struct DetourFree {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };

    explicit NavMesh(const NavMeshSettings& settings);
    bool Init(std::vector<unsigned char> tile);
    // Moves the end of the agent's current path to `onMesh` if that is a short, clean slide.
    bool SlideAgentTarget(int index, const Vec3& onMesh);

    NavMeshSettings _settings;
    // Destroyed bottom up: the crowd and the query before the mesh they use, the mesh before the tile
    // bytes it points into.
    std::vector<unsigned char> _tile;
    std::unique_ptr<dtNavMesh, DetourFree> _mesh;
    std::unique_ptr<dtNavMeshQuery, DetourFree> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    std::unique_ptr<dtCrowd, DetourFree> _crowd;
    bool _warnedFull = false;
};

} // namespace engine
