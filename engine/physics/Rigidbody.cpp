/*
 * Stores a body's settings and velocities and passes changes to the physics world while the body
 * is registered there. OnEnable registers it and OnDisable takes it out; in between, velocity
 * setters go through PushVelocity, and the other setters through Changed to Reconfigure. While
 * `_physics` is null the setters only store their values, and AddForce does nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyConstraintsCodec.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
constexpr float kMinimumMass = 1e-4f;
} // namespace

void Rigidbody::setVelocity(const Vec3& velocity) {
    // The mask holds 1 for free axes and 0 for frozen ones: with FreezePositionY, (3, 5, 0) is
    // stored as (3, 0, 0).
    _velocity = velocity * FreeLinearAxes(_constraints);
    if (_physics != nullptr) {
        _physics->PushVelocity(*this);
    }
}

void Rigidbody::setAngularVelocity(const Vec3& angularVelocity) {
    _angularVelocity = angularVelocity * FreeAngularAxes(_constraints);
    if (_physics != nullptr) {
        _physics->PushVelocity(*this);
    }
}

void Rigidbody::setMass(float mass) {
    mass = std::max(kMinimumMass, mass);
    // Compared after clamping, so a second setMass(0) finds 1e-4 already stored and does not
    // reconfigure the body.
    if (mass != _mass) {
        _mass = mass;
        Changed();
    }
}

void Rigidbody::setUseGravity(bool useGravity) {
    if (useGravity != _useGravity) {
        _useGravity = useGravity;
        Changed();
    }
}

void Rigidbody::setIsKinematic(bool isKinematic) {
    if (isKinematic != _isKinematic) {
        _isKinematic = isKinematic;
        Changed();
    }
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    // The frozen part is lost for good: freeing the axis later starts it from 0.
    _velocity *= FreeLinearAxes(constraints);
    _angularVelocity *= FreeAngularAxes(constraints);
    Changed();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (_physics != nullptr && !_isKinematic) {
        _physics->AddForce(*this, force, mode);
    }
}

void Rigidbody::OnEnable() {
    gameObject().world().GetService<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_physics != nullptr) {
        _physics->Remove(*this);
    }
}

void Rigidbody::Changed() {
    if (_physics != nullptr) {
        _physics->Reconfigure(*this);
    }
}

void Rigidbody::Describe(TypeBuilder& t) {
    t.Field("mass", &Rigidbody::_mass).Above(0).Unit("kg");
    t.Field("useGravity", &Rigidbody::_useGravity);
    t.Field("isKinematic", &Rigidbody::_isKinematic);
    t.Field("constraints", &Rigidbody::_constraints);
}

} // namespace engine
