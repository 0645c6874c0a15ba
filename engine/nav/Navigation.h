#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Queries on the current world's navigation mesh, for game code. With no world or no mesh, every ray
// is blocked where it starts, no position is found and no point is on the mesh.
class Navigation {
public:
    // Along the mesh, over all areas, from `from` (first brought onto the nearest polygon) toward `to`.
    static NavRaycastResult Raycast(const Vec3& from, const Vec3& to);
    // The mesh point nearest `point` within `maxDistance`.
    static std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance);
    // Whether `point` stands over the mesh, within half an agent height of its surface.
    static bool IsOnMesh(const Vec3& point);
    // Whether an agent at `from` can walk to `to` over the mesh.
    static bool AreConnected(const Vec3& from, const Vec3& to);
};

} // namespace engine
