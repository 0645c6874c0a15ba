/*
 * Holds a box's extents and hands them out unscaled as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
    // Clamping comes before the comparison: setting (-1, 2, 3) stores (0, 2, 3), and setting it
    // again announces no change.
    const Vec3 clamped = glm::max(size, Vec3(0.0f));
    if (clamped != _size) {
        _size = clamped;
        ShapeChanged();
    }
}

std::optional<ColliderShape> BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = _size;
    return s;
}

void BoxCollider::Describe(TypeBuilder& t) {
    ShapeCollider::Describe(t);
    t.Field("size", &BoxCollider::_size).AtLeast(0).Unit("wu");
}

} // namespace engine
