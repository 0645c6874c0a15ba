/*
 * Holds the points of a polyline, hands them out in world space and enters or leaves the world's
 * render registry as it is enabled or disabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vec3& position) {
    // Writing never grows the line: with three points, index 3 or -1 is ignored.
    if (index < 0 || index >= positionCount()) {
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vec3> world;
    world.reserve(positions.size());
    for (const Vec3& p : positions) {
        // Converted on every call, so the points follow the object's current transform.
        world.push_back(transform().TransformPoint(p));
    }
    return world;
}

void LineRenderer::OnEnable() {
    gameObject().world().GetService<RenderRegistry>().Add<LineRenderer>(this);
}

void LineRenderer::OnDisable() {
    // Undoes OnEnable; without it the registry would still list a disabled line.
    gameObject().world().GetService<RenderRegistry>().Remove<LineRenderer>(this);
}

void LineRenderer::Describe(TypeBuilder& t) {
    t.Field("positions", &LineRenderer::positions).Unit("wu");
    t.Field("width", &LineRenderer::width).AtLeast(0).Unit("wu");
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

} // namespace engine
