/*
 * Keeps a Bullet rigid body and a Rigidbody in step in both directions. Build makes the compound
 * and the body, and ApplySettings copies the rigidbody's properties into it. FollowTransform and
 * FollowChildren carry outside movement into Bullet, while WriteBack returns the simulated result.
 * They share _position and _rotation, the last pose both sides agreed on.
 */
#include "engine/physics/BodyBinding.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Carried colliders that moved less than this within their body keep their place: transform
// round trips through a moving body differ in the last bits every step.
constexpr float kChildTolerance = 1e-5f;

bool Near(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kChildTolerance)));
}

// The absolute value is needed because q and -q describe the same rotation.
bool Near(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f; // within about 0.003 rad
}

} // namespace

BodyBinding::BodyBinding(Rigidbody& rigidbody) : _rigidbody(&rigidbody) {
    // Bullet's user pointer leads to `user` and from there back here, so a binding must keep its
    // address while its body exists.
    user.body = this;
    user.groupKey = rigidbody.id();
}

BodyBinding::~BodyBinding() = default;

bool BodyBinding::dynamic() const {
    return !_rigidbody->isKinematic();
}

void BodyBinding::LocalPoseOf(const ColliderBinding& child, Vec3& position, Quat& rotation) const {
    const ColliderBinding::Placement now = child.Observe();
    // Measures against the stored body pose, not the live transform, so FollowTransform has to run
    // before FollowChildren when both moved. With an unrotated body at x = 5, a child at x = 6
    // gets local x = 1.
    const Quat inverse = glm::inverse(_rotation);
    position = inverse * (now.position - _position);
    rotation = glm::normalize(inverse * now.rotation);
}

btVector3 BodyBinding::Inertia() const {
    const float mass = _rigidbody->mass();
    // Without shapes there is nothing to derive inertia from, so a solid ball stands in: 2/5 * m *
    // 0.5² = 0.1 * m, or 0.2 per axis for a mass of 2.
    if (_compound == nullptr || children.empty()) {
        return btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass); // a ball of radius 0.5
    }
    btVector3 inertia;
    _compound->calculateLocalInertia(mass, inertia);
    return inertia;
}

void BodyBinding::Build(btDiscreteDynamicsWorld& world, const CollisionMatrix& matrix) {
    Tear(world);
    stale = false;
    const Rigidbody& rb = *_rigidbody;
    layer = rb.gameObject().layer();
    user.dynamic = dynamic();
    user.empty = children.empty();
    // A kinematic rigidbody stops here, with its layer and user data refreshed but no Bullet body.
    if (!dynamic()) {
        return;
    }
    const Transform& t = rb.transform();
    _position = t.position();
    _rotation = t.rotation();
    // False leaves out the compound's own AABB tree; the second argument only reserves room for
    // the children.
    _compound = std::make_unique<btCompoundShape>(false, static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        ColliderBinding& child = *children[i];
        // The index must match the order of the addChildShape calls, because FollowChildren
        // addresses the shape by it.
        child.childIndex = static_cast<int>(i);
        LocalPoseOf(child, child.position, child.rotation);
        _compound->addChildShape(ToBullet(child.position, child.rotation), child.shape());
    }
    // No motion state is given, so poses leave Bullet through WriteBack alone.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, _compound.get(), Inertia());
    info.m_startWorldTransform = ToBullet(_position, _rotation);
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(&user);
    // Gyroscopic torque would turn a body about an axis its constraints freeze.
    _body->setFlags(_body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Group and mask 0 keep a body without solid colliders from colliding, while it still moves.
    const int group = children.empty() ? 0 : static_cast<int>(LayerBit(layer));
    const int mask = children.empty() ? 0 : static_cast<int>(matrix.MaskOf(layer));
    world.addRigidBody(_body.get(), group, mask);
    // Bodies never sleep: waking them on every change that could matter is not worth the risk.
    _body->forceActivationState(DISABLE_DEACTIVATION);
    // Comes after addRigidBody, which gives a body the world's gravity unless its flag opts out
    // and would override a useGravity of false.
    ApplySettings(world);
}

void BodyBinding::Tear(btDiscreteDynamicsWorld& world) {
    if (_body != nullptr) {
        // The body leaves the world before it is destroyed, and the compound goes last because the
        // body points at it.
        world.removeRigidBody(_body.get());
        _body.reset();
    }
    _compound.reset();
}

void BodyBinding::ApplySettings(const btDiscreteDynamicsWorld& world) {
    if (_body == nullptr) {
        return;
    }
    const Rigidbody& rb = *_rigidbody;
    // Mass is set first because Bullet derives the gravity force and the per-axis inverse mass
    // from it. updateInertiaTensor then carries the new local inertia into world space.
    _body->setMassProps(rb.mass(), Inertia());
    _body->updateInertiaTensor();
    if (rb.useGravity()) {
        _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(world.getGravity());
    } else {
        // The flag keeps later changes of world gravity away from this body; the zero below clears
        // what it already holds.
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    _body->setLinearFactor(ToBullet(FreeLinearAxes(rb.constraints())));
    _body->setAngularFactor(ToBullet(FreeAngularAxes(rb.constraints())));
    PushVelocity();
}

void BodyBinding::PushVelocity() {
    if (_body != nullptr) {
        _body->setLinearVelocity(ToBullet(_rigidbody->velocity()));
        _body->setAngularVelocity(ToBullet(_rigidbody->angularVelocity()));
    }
}

void BodyBinding::AddForce(const Vec3& force, ForceMode mode) {
    if (_body == nullptr) {
        return;
    }
    const float mass = _rigidbody->mass();
    // Forces gather in Bullet until the next step, so those cases return with the velocity
    // unchanged. Impulses act at once and need the copy below. With a mass of 2, an Impulse of 6
    // adds 3 to the velocity on a free axis, while a VelocityChange of 6 is scaled to 12 and adds
    // 6.
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(ToBullet(force));
        return;
    case ForceMode::Acceleration:
        _body->applyCentralForce(ToBullet(force * mass));
        return;
    case ForceMode::Impulse:
        _body->applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        _body->applyCentralImpulse(ToBullet(force * mass));
        break;
    }
    // Read from Bullet instead of computed here, so that frozen axes are accounted for.
    _rigidbody->_velocity = FromBullet(_body->getLinearVelocity());
}

void BodyBinding::FollowTransform(btDiscreteDynamicsWorld& world) {
    if (_body == nullptr) {
        return;
    }
    const Transform& t = _rigidbody->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Exact comparison works because WriteBack stores the pose as the transform returns it, so an
    // untouched transform compares equal.
    if (p == _position && q == _rotation) {
        return;
    }
    _position = p;
    _rotation = q;
    const btTransform placed = ToBullet(p, q);
    _body->setWorldTransform(placed);
    // Bullet keeps a separate pose for interpolation, which would otherwise stay at the old place.
    _body->setInterpolationWorldTransform(placed);
    world.updateSingleAabb(_body.get());
}

void BodyBinding::FollowChildren(btDiscreteDynamicsWorld& world) {
    if (_body == nullptr) {
        return;
    }
    bool moved = false;
    for (ColliderBinding* child : children) {
        Vec3 p;
        Quat q;
        LocalPoseOf(*child, p, q);
        // Small moves leave the stored pose alone, so slow drift adds up against it: six shifts of
        // 2e-6 along one axis make 1.2e-5, which passes the tolerance and is applied.
        if (Near(p, child->position) && Near(q, child->rotation)) {
            continue;
        }
        child->position = p;
        child->rotation = q;
        // False postpones the compound's bounds, which are recalculated once after the loop.
        _compound->updateChildTransform(child->childIndex, ToBullet(p, q), false);
        moved = true;
    }
    if (moved) {
        _compound->recalculateLocalAabb();
        world.updateSingleAabb(_body.get());
    }
}

void BodyBinding::RememberVelocity() {
    // Must run before WriteBack, which replaces the rigidbody's velocity with the outcome of the
    // step.
    _velocityBeforeStep = _body != nullptr ? _rigidbody->velocity() : Vec3(0.0f);
}

void BodyBinding::WriteBack() {
    if (_body == nullptr) {
        return;
    }
    const btTransform& placed = _body->getWorldTransform();
    Transform& t = _rigidbody->transform();
    t.setPosition(FromBullet(placed.getOrigin()));
    t.setRotation(FromBullet(placed.getRotation()));
    // Read back from the transform because the round trip can alter the last bits; storing
    // Bullet's own values could make FollowTransform see a teleport after every step.
    _position = t.position();
    _rotation = t.rotation();
    _rigidbody->_velocity = FromBullet(_body->getLinearVelocity());
    _rigidbody->_angularVelocity = FromBullet(_body->getAngularVelocity());
}

} // namespace engine
