#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class TypeBuilder;

// Base of the physics shapes. Only the trigger flag lives here; switching a collider off is the
// component's own enabled flag. An enabled collider on an active object takes part in the world's
// physics; a disabled one leaves it, and the contacts it had end with an exit.
class Collider : public Component {
public:
    // A trigger reports contacts but does not push bodies apart.
    bool isTrigger = false;

    // The rigidbody that carries this collider: an enabled one on this object or the nearest
    // parent that has one. None for colliders that follow their own transform.
    Rigidbody* attachedRigidbody() const;

    // The geometry in the object's space. A bare collider has none and never joins the physics
    // world (it still carries the trigger flag and the enabled switch).
    virtual std::optional<ColliderShape> shape() const { return std::nullopt; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder& t);

protected:
    // Shapes call it when a dimension changes, so that the world resizes the collider at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr; // set while registered
    std::int32_t _slot = -1;
    std::uint64_t _serial = 0; // order of first registration; orders queries and contacts
};

} // namespace engine
