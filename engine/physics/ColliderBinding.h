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

    // Where the shape is now, read in one walk up the transforms: the world placement of `center`
    // (object space), the object's world scale, and a hash of its chain of parents.
    struct Placement {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        std::uint64_t chain = 0;
    };
    Placement Observe(const Vec3& center) const;
    Placement Observe() const { return Observe(_geometry.center); }

    bool ShapeMatches(const ColliderShape& geometry, const Vec3& scale) const;
    bool ScaleMatches(const Vec3& scale) const { return scale == _scale; }
    // Makes the shape anew; the old one is handed back, since Bullet may still point at it.
    std::unique_ptr<btCollisionShape> RebuildShape(const ColliderShape& geometry, const Vec3& scale);
    btCollisionShape* shape() const { return _shape.get(); }

    // Standalone: a collision object of its own.
    void AddStandalone(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix, const Placement& now);
    void RemoveStandalone(btDiscreteDynamicsWorld& world);
    // Moves the standalone object when its placement changed.
    void MoveStandalone(btDiscreteDynamicsWorld& world, const Placement& now);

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
    const Transform* _transform; // the collider's, kept to spare a hop on every sync
    std::uint64_t _serial;
    ColliderShape _geometry;
    Vec3 _scale{1.0f};
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
};

} // namespace engine
