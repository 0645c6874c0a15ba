#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Outline tuning, in world units so that it does not change with the cell size.
constexpr float MaxEdgeLength = 12.0f;         // [Units: wu] long border edges are split for better polygons
constexpr float MaxSimplificationError = 1.3f; // [Units: cells] how far a border may stray from the voxels
constexpr float MinRegionArea = 2.5f;          // [Units: wu^2] islands smaller than this are dropped
constexpr float MergeRegionArea = 16.0f;    // [Units: wu^2] regions smaller than this merge into neighbours
constexpr float DetailSampleCells = 6.0f;   // [Units: cells] spacing of the height samples
constexpr float DetailMaxErrorCells = 1.0f; // [Units: cells of height] allowed height error of the surface
constexpr int MaxGridCells = 4096;          // [Units: cells] per side; keeps vertex indices in range

constexpr unsigned short WalkFlag = 1;
constexpr unsigned char GroundArea = 0;

template <class T, void (*Free)(T*)> struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using Owned = std::unique_ptr<T, RecastFree<T, Free>>;

// Forwards Recast's own error lines to the log.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(false) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            Log::Error("navigation mesh: " + std::string(message, static_cast<std::size_t>(length)));
        }
    }
};

void AddTriangle(std::vector<Vec3>& into, const Vec3& a, const Vec3& b, const Vec3& c) {
    into.push_back(a);
    into.push_back(b);
    into.push_back(c);
}

float Cross(const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Outline of the points seen from above, counter-clockwise (monotone chain).
std::vector<Vec3> HullFromAbove(std::vector<Vec3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec3& a, const Vec3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    std::vector<Vec3> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// Recast rasterises surfaces, not volumes: a box's own faces would leave the floor inside it walkable
// once the box is taller than an agent. So each box clears every floor span inside its outline, from
// an agent height below its bottom (no room to stand under it) up to its top.
void MarkObstacles(rcContext& ctx, const std::vector<std::array<Vec3, 8>>& boxes, float agentHeight,
                   rcCompactHeightfield& chf) {
    for (const auto& corners : boxes) {
        const std::vector<Vec3> outline = HullFromAbove({corners.begin(), corners.end()});
        if (outline.size() < 3) {
            continue;
        }
        float low = corners[0].y;
        float high = corners[0].y;
        for (const Vec3& c : corners) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
        rcMarkConvexPolyArea(&ctx, &outline[0].x, static_cast<int>(outline.size()), low - agentHeight, high,
                             RC_NULL_AREA, chf);
    }
}

const char* Invalid(const NavMeshSettings& s) {
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
        return "cellSize and cellHeight must be positive";
    }
    if (!(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f)) {
        return "agentRadius and agentMaxClimb must not be negative";
    }
    if (!(s.agentHeight >= 3.0f * s.cellHeight)) {
        return "agentHeight must be at least three cells high";
    }
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) {
        return "agentMaxSlope must lie in [0, 90)";
    }
    if (s.maxAgents < 1 || !(s.maxAgentRadius > 0.0f)) {
        return "maxAgents must be at least 1 and maxAgentRadius positive";
    }
    return nullptr;
}

std::vector<unsigned char> Fail(const std::string& reason) {
    Log::Error("navigation mesh not built: " + reason);
    return {};
}

rcConfig ConfigFor(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(MaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = MaxSimplificationError;
    cfg.minRegionArea = static_cast<int>(MinRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(MergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = DetailSampleCells * s.cellSize;
    cfg.detailSampleMaxError = DetailMaxErrorCells * s.cellHeight;
    return cfg;
}

// Floor triangles are walkable when flat enough, whichever way they wind.
bool RasterizeFloor(rcContext& ctx, const rcConfig& cfg, const std::vector<Vec3>& floor,
                    rcHeightfield& solid) {
    const float minUp = std::cos(glm::radians(cfg.walkableSlopeAngle));
    const int count = static_cast<int>(floor.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const Vec3* v = &floor[t * 3];
        const Vec3 normal = glm::cross(v[1] - v[0], v[2] - v[0]);
        const float length = glm::length(normal);
        if (length > 0.0f && std::abs(normal.y) / length >= minUp) {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    if (!rcRasterizeTriangles(&ctx, &floor[0].x, areas.data(), count, solid, cfg.walkableClimb)) {
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return true;
}

std::vector<unsigned char> Pack(const NavMeshSettings& s, const rcConfig& cfg, rcPolyMesh& polys,
                                rcPolyMeshDetail& detail) {
    // Voxel tops sit a cell above the geometry (a flat floor fills one whole cell), which would lift
    // agents and ray ends off the floor; lower the surface by that cell so a floor at the bottom of the
    // level lies exactly on the mesh.
    for (int i = 0; i < detail.nverts; ++i) {
        detail.verts[i * 3 + 1] -= cfg.ch;
    }
    for (int i = 0; i < polys.npolys; ++i) {
        // Filters pass only polygons with some flag set.
        polys.flags[i] = WalkFlag;
        polys.areas[i] = GroundArea;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Fail("the Detour tile could not be packed");
    }
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

} // namespace

void NavMeshGeometry::AddFloor(const std::array<Vec3, 4>& c) {
    AddTriangle(floor, c[0], c[1], c[2]);
    AddTriangle(floor, c[0], c[2], c[3]);
}

void NavMeshGeometry::AddBox(const std::array<Vec3, 8>& corners) {
    obstacles.push_back(corners);
}

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshSettings& s, const NavMeshGeometry& geometry) {
    if (const char* reason = Invalid(s)) {
        return Fail(reason);
    }
    if (geometry.floor.size() < 3 || geometry.floor.size() % 3 != 0) {
        return Fail("the floor needs whole triangles");
    }
    rcConfig cfg = ConfigFor(s);
    rcCalcBounds(&geometry.floor[0].x, static_cast<int>(geometry.floor.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1) {
        return Fail("the floor has no extent seen from above");
    }
    if (cfg.width > MaxGridCells || cfg.height > MaxGridCells) {
        return Fail("the level is too large for this cellSize");
    }

    BuildContext ctx;
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !RasterizeFloor(ctx, cfg, geometry.floor, *solid)) {
        return Fail("the floor could not be rasterised");
    }
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Fail("the compact heightfield could not be built");
    }
    solid.reset();
    // Before erosion, so that the walkable area keeps the agent radius from obstacles too.
    MarkObstacles(ctx, geometry.obstacles, s.agentHeight, *compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        return Fail("the walkable area could not be eroded");
    }
    // Watershed regions: the slowest partition, but it makes the fewest long thin polygons, which keeps
    // crowd steering and ray casts well behaved. The mesh is built once per level, so the cost is paid once.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail("regions could not be built");
    }

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail("contours could not be built");
    }
    if (contours->nconts == 0) {
        return Fail("nothing is walkable");
    }
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Fail("polygons could not be built");
    }
    if (polys->npolys == 0) {
        return Fail("nothing is walkable");
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Fail("the height detail could not be built");
    }
    return Pack(s, cfg, *polys, *detail);
}

} // namespace engine
