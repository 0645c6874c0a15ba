/*
 * Ties a collider component to the physics world: enabling registers it, disabling removes it, and
 * a changed dimension asks for a new shape while it is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // The climb starts at the collider's own object and passes over a disabled rigidbody, so one
    // further up can still be found.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->isRunning()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (shape().has_value()) {
        gameObject().world().GetService<PhysicsWorld>().Add(*this);
    }
}

void Collider::OnDisable() {
    if (_physics != nullptr) {
        _physics->Remove(*this);
    }
}

void Collider::OnDestroy() {
    // Exits that wait for the next step would name a collider that no longer exists: they go now.
    if (PhysicsWorld* physics = gameObject().world().FindService<PhysicsWorld>()) {
        // Asked of the world and not of `_physics`, which is set only while registered: a collider
        // disabled earlier may still owe exits.
        physics->Forget(*this);
    }
}

void Collider::ShapeChanged() {
    if (_physics != nullptr) {
        _physics->Reshape(*this);
    }
}

void Collider::Describe(TypeBuilder& t) {
    t.Field("isTrigger", &Collider::isTrigger);
}

} // namespace engine
