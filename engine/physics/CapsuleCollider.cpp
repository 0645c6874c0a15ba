/*
 * Holds a capsule's radius, height and axis and copies them, unscaled, into a new ColliderShape on
 * each request.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    SetDimension(_radius, radius);
}

void CapsuleCollider::setHeight(float height) {
    SetDimension(_height, height);
}

void CapsuleCollider::setDirection(int axis) {
    // From Y (1), a 3 or -1 leaves the axis alone, and another 1 skips ShapeChanged.
    if (axis >= X && axis <= Z && axis != _direction) {
        _direction = axis;
        ShapeChanged();
    }
}

std::optional<ColliderShape> CapsuleCollider::shape() const {
    // Dimensions go out as stored: a height below twice the radius is not adjusted here.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

void CapsuleCollider::Describe(TypeBuilder& t) {
    ShapeCollider::Describe(t);
    t.Field("radius", &CapsuleCollider::_radius).AtLeast(0).Unit("wu");
    t.Field("height", &CapsuleCollider::_height).AtLeast(0).Unit("wu");
    t.Field("direction", &CapsuleCollider::_direction).InRange(X, Z).Unit("axis: 0 X, 1 Y, 2 Z");
}

} // namespace engine
