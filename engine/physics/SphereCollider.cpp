/*
 * Describes a ball by its centre and radius, with radius changes going through SetDimension.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    SetDimension(_radius, radius);
}

// Holds a value even at radius 0; the object's scale is not applied here.
std::optional<ColliderShape> SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = _radius;
    return s;
}

void SphereCollider::Describe(TypeBuilder& t) {
    ShapeCollider::Describe(t);
    t.Field("radius", &SphereCollider::_radius).AtLeast(0).Unit("wu");
}

} // namespace engine
