#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"
#include "engine/physics/BulletUserData.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class BodyBinding;
class Collider;
class CollisionMatrix;
class Transform;

// The Bullet side of one registered collider: its shape, sized by the object's scale, and either
// a collision object of its own (standalone) or a child of its dynamic body's compound (carried).
// Internal to engine/physics; the physics world decides which and keeps it in step.
class ColliderBinding {
public:
    ColliderBinding(Collider& collider, std::uint64_t serial);
    ~ColliderBinding();
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    Collider& collider() const { return *_collider; }
    std::uint64_t serial() const { return _serial; }

    // Geometry: current when neither the collider's shape nor its object's scale changed.
    bool ShapeIsCurrent() const;
    bool ScaleIsCurrent() const;
    // Makes the shape anew; the old one is handed back, since Bullet may still point at it.
    std::unique_ptr<btCollisionShape> RebuildShape();
    btCollisionShape* shape() const { return _shape.get(); }

    // World placement of the shape's centre, from the transform and the collider's centre.
    void WorldPose(Vec3& position, Quat& rotation) const;
    static std::uint64_t ChainOf(const Transform& transform);

    // Standalone: a collision object of its own, placed from the transform.
    void AddStandalone(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix);
    void RemoveStandalone(btDiscreteDynamicsWorld& world);
    // Moves the standalone object to the transform when it moved; true when it did.
    bool FollowTransform(btDiscreteDynamicsWorld& world);
    bool inWorld() const { return _object != nullptr; }

    BulletUserData user;
    // The registered rigidbody above this collider, if any.
    BodyBinding* attached = nullptr;
    // In `attached`'s compound, at `childIndex`.
    bool carried = false;
    int childIndex = -1;
    // What the placement was made from, to tell when it must be made again.
    bool trigger = false;
    int layer = 0;
    std::uint64_t chain = 0;
    Vec3 position{0.0f}; // world for standalone, body space for carried
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

private:
    Collider* _collider;
    std::uint64_t _serial;
    ColliderShape _geometry;
    Vec3 _scale{1.0f};
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
};

} // namespace engine
