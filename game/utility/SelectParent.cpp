/*
 * Exposes the component's single reference to the type registry by name.
 */
#include "game/utility/SelectParent.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void SelectParent::Describe(engine::TypeBuilder& t) {
    t.Field("targetSelection", &SelectParent::targetSelection);
}

} // namespace game
