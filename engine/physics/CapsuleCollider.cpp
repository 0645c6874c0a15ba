/*
 * Keeps a capsule's radius, end-to-end height, axis and centre, and copies them unscaled into a
 * ColliderShape on request. The setters call ShapeChanged only on a real change. A height too
 * small for the radius is stored as it is; that is settled when the Bullet shape is made.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius = std::max(0.0f, radius);
    if (radius != _radius) {
        _radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::setHeight(float height) {
    height = std::max(0.0f, height);
    if (height != _height) {
        _height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::setDirection(int axis) {
    // A bad axis leaves the old one in place, while a negative length is clamped: setDirection(3)
    // does nothing, setRadius(-1) stores 0.
    if (axis >= X && axis <= Z && axis != _direction) {
        _direction = axis;
        ShapeChanged();
    }
}

void CapsuleCollider::setCenter(const Vec3& center) {
    if (center != _center) {
        _center = center;
        ShapeChanged();
    }
}

std::optional<ColliderShape> CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

void CapsuleCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("radius", &CapsuleCollider::_radius).AtLeast(0).Unit("wu");
    t.Field("height", &CapsuleCollider::_height).AtLeast(0).Unit("wu");
    t.Field("direction", &CapsuleCollider::_direction).InRange(X, Z).Unit("axis: 0 X, 1 Y, 2 Z");
    t.Field("center", &CapsuleCollider::_center).Unit("wu");
}

} // namespace engine
