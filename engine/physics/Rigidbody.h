#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;
class TypeBuilder;

// A body moved by the physics world. Dynamic (the default): gravity, velocity and contacts move
// it, and each fixed step writes its placement back to the transform; the solid colliders of its
// object and of its children make up its shape. Kinematic: it follows its transform, as a
// collider without a body does, and no force moves it. Setting the transform of a dynamic body
// teleports it (its velocity is kept), which is how a parent carries a frozen body along.
class Rigidbody : public Component {
public:
    // World units per second; the frozen axes always read 0.
    const Vec3& velocity() const { return _velocity; }
    void setVelocity(const Vec3& velocity);
    // Radians per second about the world axes.
    const Vec3& angularVelocity() const { return _angularVelocity; }
    void setAngularVelocity(const Vec3& angularVelocity);

    // Smaller values than 1e-4 are raised to it.
    float mass() const { return _mass; }
    void setMass(float mass);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool useGravity);
    bool isKinematic() const { return _isKinematic; }
    void setIsKinematic(bool isKinematic);
    // Freezing an axis also zeroes the velocity along it.
    RigidbodyConstraints constraints() const { return _constraints; }
    void setConstraints(RigidbodyConstraints constraints);

    // Ignored on a kinematic body or one that is not enabled.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);

private:
    friend class BodyBinding;
    friend class PhysicsWorld;

    void Changed();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    PhysicsWorld* _physics = nullptr; // set while registered
    std::int32_t _slot = -1;
};

} // namespace engine
