/*
 * Builds the Bullet shape of one collider and, when it stands alone, places, moves and removes its
 * collision object. Observe reads the current placement from the transforms; ShapeMatches tells
 * whether the stored geometry and scale still fit, and RebuildShape replaces them. A shape must
 * have been built, and `trigger` and `layer` set, before AddStandalone, which reads all three.
 */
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
    // A mirrored object has a negative scale, but sizes need its magnitude.
    const Vec3 s = glm::abs(scale);
    switch (g.kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(g.radius * std::max({s.x, s.y, s.z}));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(g.direction, 0, 2);
        const float across = axis == 0   ? std::max(s.y, s.z)
                             : axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
        // With radius 0.5, height 2, axis Y and scale (1, 3, 2), across is 2, the radius 1 and the
        // straight part 2 * 3 - 2 = 4. When the caps use up the whole height the straight part is
        // 0, a ball.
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
        // The margin stays at or below half of the thinnest half extent: a half extent of 0.02
        // gets 0.01, not 0.04.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
        return box;
    }
    }
    return nullptr;
}

} // namespace

ColliderBinding::ColliderBinding(Collider& collider, std::uint64_t serial)
    : _collider(&collider), _transform(&collider.transform()), _serial(serial) {
    user.collider = this;
}

ColliderBinding::~ColliderBinding() = default;

ColliderBinding::Placement ColliderBinding::Observe(const Vec3& center) const {
    // The walk of Transform::TransformPoint, rotation() and lossyScale() at once.
    Placement now;
    now.position = center;
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        // Each round takes the point from t's space to its parent's: scale first, then rotate,
        // then translate.
        now.position = t->localPosition() + t->localRotation() * (t->localScale() * now.position);
        now.rotation = t->localRotation() * now.rotation;
        now.scale *= t->localScale();
        // The object itself is left out, so the hash stays 0 without parents. Multiplying before
        // mixing makes the order of the parents count.
        if (t != _transform) {
            now.chain =
                now.chain * 1000003u ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
        }
    }
    // A product of several rotations drifts from unit length; without parents the local rotation
    // is passed on as stored.
    if (now.chain != 0) {
        now.rotation = glm::normalize(now.rotation);
    }
    return now;
}

bool ColliderBinding::ShapeMatches(const ColliderShape& geometry, const Vec3& scale) const {
    return _shape != nullptr && geometry == _geometry && scale == _scale;
}

std::unique_ptr<btCollisionShape> ColliderBinding::RebuildShape(const ColliderShape& geometry,
                                                                const Vec3& scale) {
    _geometry = geometry;
    _scale = scale;
    std::unique_ptr<btCollisionShape> old = std::move(_shape);
    _shape = MakeShape(_geometry, _scale);
    return old;
}

void ColliderBinding::AddStandalone(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix,
                                    const Placement& now) {
    // Bullet keeps raw pointers to the shape and to `user`, so this binding has to outlive the
    // object's stay in the world.
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(&user);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    _object->setCollisionFlags(flags);
    position = now.position;
    rotation = now.rotation;
    _object->setWorldTransform(ToBullet(position, rotation));
    world.addCollisionObject(_object.get(), static_cast<int>(LayerBit(layer)),
                             static_cast<int>(matrix.MaskOf(layer)));
    // Asleep, Bullet leaves its bounds alone; MoveStandalone refreshes them when it moves.
    _object->forceActivationState(ISLAND_SLEEPING);
}

void ColliderBinding::RemoveStandalone(btDiscreteDynamicsWorld& world) {
    if (_object != nullptr) {
        // The world must let go of the object before it is freed, or it would keep a dangling
        // pointer.
        world.removeCollisionObject(_object.get());
        _object.reset();
    }
}

void ColliderBinding::MoveStandalone(btDiscreteDynamicsWorld& world, const Placement& now) {
    // The comparison is exact, so an object at rest costs no bounds update, while the smallest
    // change is passed on.
    if (_object == nullptr || (now.position == position && now.rotation == rotation)) {
        return;
    }
    position = now.position;
    rotation = now.rotation;
    _object->setWorldTransform(ToBullet(position, rotation));
    // Without this the broadphase would go on pairing the object at its old place.
    world.updateSingleAabb(_object.get());
}

} // namespace engine
