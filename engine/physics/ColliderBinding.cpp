#include "engine/physics/ColliderBinding.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"

namespace engine {

namespace {

// Bullet rounds box edges by the margin; keep it small next to thin boxes.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& g, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    switch (g.kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(g.radius * std::max({s.x, s.y, s.z}));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(g.direction, 0, 2);
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float radius = g.radius * across;
        // Bullet's height is the straight part between the two caps.
        const float straight = std::max(0.0f, g.height * s[axis] - 2.0f * radius);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        }
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Kind::Box: {
        const Vec3 half = g.size * s * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
        return box;
    }
    }
    return nullptr;
}

} // namespace

ColliderBinding::ColliderBinding(Collider& collider, std::uint64_t serial) : _collider(&collider), _serial(serial) {
    user.collider = this;
}

ColliderBinding::~ColliderBinding() = default;

bool ColliderBinding::ShapeIsCurrent() const {
    return _shape != nullptr && _collider->shape() == _geometry && _collider->transform().lossyScale() == _scale;
}

bool ColliderBinding::ScaleIsCurrent() const {
    return _collider->transform().lossyScale() == _scale;
}

std::unique_ptr<btCollisionShape> ColliderBinding::RebuildShape() {
    _geometry = _collider->shape().value_or(ColliderShape{});
    _scale = _collider->transform().lossyScale();
    std::unique_ptr<btCollisionShape> old = std::move(_shape);
    _shape = MakeShape(_geometry, _scale);
    if (_object != nullptr) {
        _object->setCollisionShape(_shape.get());
    }
    return old;
}

void ColliderBinding::WorldPose(Vec3& worldPosition, Quat& worldRotation) const {
    const Transform& t = _collider->transform();
    worldPosition = t.TransformPoint(_geometry.center);
    worldRotation = t.rotation();
}

std::uint64_t ColliderBinding::ChainOf(const Transform& transform) {
    std::uint64_t hash = 0;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        hash = hash * 1000003u ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
    }
    return hash;
}

void ColliderBinding::AddStandalone(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix) {
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(&user);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    _object->setCollisionFlags(flags);
    WorldPose(position, rotation);
    _object->setWorldTransform(ToBullet(position, rotation));
    world.addCollisionObject(_object.get(), static_cast<int>(LayerBit(layer)), static_cast<int>(matrix.MaskOf(layer)));
    // Asleep, Bullet leaves its bounds alone; FollowTransform refreshes them when it moves.
    _object->forceActivationState(ISLAND_SLEEPING);
}

void ColliderBinding::RemoveStandalone(btDiscreteDynamicsWorld& world) {
    if (_object != nullptr) {
        world.removeCollisionObject(_object.get());
        _object.reset();
    }
}

bool ColliderBinding::FollowTransform(btDiscreteDynamicsWorld& world) {
    Vec3 p;
    Quat q;
    WorldPose(p, q);
    if (p == position && q == rotation) {
        return false;
    }
    position = p;
    rotation = q;
    _object->setWorldTransform(ToBullet(p, q));
    world.updateSingleAabb(_object.get());
    return true;
}

} // namespace engine
