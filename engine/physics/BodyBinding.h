#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"
#include "engine/physics/BulletUserData.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class ColliderBinding;
class CollisionMatrix;
class Rigidbody;

// The Bullet side of one registered rigidbody. A dynamic one owns a Bullet rigid body whose shape
// is a compound of the solid colliders it carries (possibly none: a body with trigger colliders
// only still moves, and its triggers follow it); a kinematic one owns nothing in Bullet and only
// groups its colliders. The compound's colliders collide as the rigidbody object's layer.
// Internal to engine/physics.
class BodyBinding {
public:
    explicit BodyBinding(Rigidbody& rigidbody);
    ~BodyBinding();
    BodyBinding(const BodyBinding&) = delete;
    BodyBinding& operator=(const BodyBinding&) = delete;

    Rigidbody& rigidbody() const { return *_rigidbody; }
    // Simulated: carries its solid colliders in its compound.
    bool dynamic() const;
    bool built() const { return _body != nullptr; }

    // Makes the Bullet body anew from the rigidbody and `children` (nothing for a kinematic one).
    void Build(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix);
    void Tear(btDiscreteDynamicsWorld& world);
    // Mass, gravity, constraints and velocities, from the rigidbody.
    void ApplySettings(const btDiscreteDynamicsWorld& world);
    void PushVelocity();
    void AddForce(const Vec3& force, ForceMode mode);

    // Teleports the body when its transform was set from outside.
    void FollowTransform(btDiscreteDynamicsWorld& world);
    // Moves carried colliders whose objects moved within the body.
    void FollowChildren(btDiscreteDynamicsWorld& world);
    // After a step: placement to the transform, velocities to the rigidbody.
    void WriteBack();
    // Velocity before the coming step, for the contacts it will report (zero when not simulated).
    void RememberVelocity();
    const Vec3& velocityBeforeStep() const { return _velocityBeforeStep; }

    std::vector<ColliderBinding*> children; // carried, in compound order
    BulletUserData user;
    int layer = 0;
    bool stale = false; // Build before the next use

private:
    void LocalPoseOf(const ColliderBinding& child, Vec3& position, Quat& rotation) const;
    btVector3 Inertia() const;

    Rigidbody* _rigidbody;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    Vec3 _position{0.0f}; // as read back from the transform after the last write
    Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _velocityBeforeStep{0.0f};
};

} // namespace engine
