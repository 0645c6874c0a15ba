/*
 * Registers the marker's colour and size as fields, with no per-frame work.
 */
#include "game/utility/SimpleGizmo.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void SimpleGizmo::Describe(engine::TypeBuilder& t) {
    t.Field("color", &SimpleGizmo::color);
    t.Field("size", &SimpleGizmo::size).Unit("wu");
}

} // namespace game
