/*
 * Describes a ball collider by radius and centre; a setter that really changes a value calls
 * ShapeChanged, and shape() builds a fresh description from the current fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    // Clamping comes before the comparison, so -2 on a collider of radius 0 changes nothing.
    radius = std::max(0.0f, radius);
    if (radius != _radius) {
        _radius = radius;
        ShapeChanged();
    }
}

void SphereCollider::setCenter(const Vec3& center) {
    if (center != _center) {
        _center = center;
        ShapeChanged();
    }
}

std::optional<ColliderShape> SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

void SphereCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("radius", &SphereCollider::_radius).AtLeast(0).Unit("wu");
    t.Field("center", &SphereCollider::_center).Unit("wu");
}

} // namespace engine
