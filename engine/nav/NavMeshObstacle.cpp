/*
 * Exposes a solid box's size and offset to content and turns them into the world corners that
 * NavMeshSurface::BuildNavMesh feeds to AddBox.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void NavMeshObstacle::Describe(TypeBuilder& t) {
    t.Field("size", &NavMeshObstacle::size).AtLeast(0).Unit("wu");
    t.Field("center", &NavMeshObstacle::center).Unit("wu");
}

std::array<Vec3, 8> NavMeshObstacle::WorldCorners() const {
    std::array<Vec3, 8> corners{};
    const Vec3 half = 0.5f * size;
    for (int i = 0; i < 8; ++i) {
        // Corner 5 (binary 101) gets the signs (+1, -1, +1).
        const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = transform().TransformPoint(center + sign * half);
    }
    return corners;
}

} // namespace engine
