#include "engine/physics/BoxCollider.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
    const Vec3 clamped = glm::max(size, Vec3(0.0f));
    if (clamped != _size) {
        _size = clamped;
        ShapeChanged();
    }
}

void BoxCollider::setCenter(const Vec3& center) {
    if (center != _center) {
        _center = center;
        ShapeChanged();
    }
}

std::optional<ColliderShape> BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

void BoxCollider::Describe(TypeBuilder& t) {
    Collider::Describe(t);
    t.Field("size", &BoxCollider::_size);
    t.Field("center", &BoxCollider::_center);
    t.Validate([](Object& o, FieldLoader& loader) {
        const Vec3& size = static_cast<BoxCollider&>(o)._size;
        if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
            FieldPath path(loader, "size");
            loader.Fail("a size cannot be negative");
        }
    });
}

} // namespace engine
