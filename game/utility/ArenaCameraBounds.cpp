/*
 * Takes the floor rectangle from the NavMeshSurface on the same object, once at start, and hands
 * it to the virtual cameras below. Later changes to the floor or `margin` do not reach them.
 */
#include "game/utility/ArenaCameraBounds.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/VirtualCamera.h"

namespace game {

void ArenaCameraBounds::Start() {
    const engine::NavMeshSurface* surface = GetComponent<engine::NavMeshSurface>();
    if (surface == nullptr) {
        engine::Log::Warning("ArenaCameraBounds on \"" + gameObject().name() +
                             "\" finds no NavMeshSurface beside it");
        return;
    }
    // Only the position is added; the object's rotation and scale do not affect the rectangle.
    const engine::Vec3 center = transform().position() + surface->floorCenter;
    // A 20 by 30 floor with margin 1 gives half extents of 11 and 16.
    const engine::Vec2 half = surface->floorSize * 0.5f + engine::Vec2(margin);
    // From here a Vec2 lies on the ground plane: its y holds world z.
    const engine::Vec2 middle{center.x, center.z};
    for (engine::VirtualCamera* camera : gameObject().GetComponentsInChildren<engine::VirtualCamera>(true)) {
        camera->ConfineTo(middle - half, middle + half, center.y);
    }
}

void ArenaCameraBounds::Describe(engine::TypeBuilder& t) {
    t.Field("margin", &ArenaCameraBounds::margin).AtLeast(0).Unit("wu");
}

} // namespace game
