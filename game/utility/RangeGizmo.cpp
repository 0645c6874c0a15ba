/*
 * Destroys the component itself, not its object, in Awake; its two fields are still described for
 * loading.
 */
#include "game/utility/RangeGizmo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void RangeGizmo::Awake() {
    gameObject().world().Destroy(this);
}

void RangeGizmo::Describe(engine::TypeBuilder& t) {
    t.Field("range", &RangeGizmo::range);
    t.Field("gizmoColor", &RangeGizmo::gizmoColor);
}

} // namespace game
