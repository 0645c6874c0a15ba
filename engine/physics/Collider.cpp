#include "engine/physics/Collider.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void Collider::Describe(TypeBuilder& t) {
    t.Field("isTrigger", &Collider::isTrigger);
}

} // namespace engine
