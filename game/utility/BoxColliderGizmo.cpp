/*
 * Registers the collider, the colour and the selection flag as fields that scene data can set.
 */
#include "game/utility/BoxColliderGizmo.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void BoxColliderGizmo::Describe(engine::TypeBuilder& t) {
    t.Field("boxCollider", &BoxColliderGizmo::boxCollider);
    t.Field("color", &BoxColliderGizmo::color);
    t.Field("OnSelectedOnly", &BoxColliderGizmo::OnSelectedOnly);
}

} // namespace game
