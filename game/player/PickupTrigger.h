#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Hittable.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// A Hittable with a trigger sphere around it whose contacts attract pickups. A magnet widens the
// sphere for a while; the authored radius taken on the first frame is where it goes back to.
class PickupTrigger : public Hittable {
protected:
    engine::Ref<engine::SphereCollider> pickupCollider;
    float pickupRange = 3.0f;
    float originalRange = 0.0f;

public:
    // Sets the radius at once; a duration of 0 or more restores the authored radius when a
    // "magnet" timer of that length ends (a running one is extended instead), anything else
    // keeps the new radius until the next call.
    virtual void SetPickupRange(float range, float duration);

    void Awake() override;
    void Start() override;
    // The death step of Hittable, then the sphere goes off; a widening in force is not undone.
    void OnDie() override;

    engine::SphereCollider* PickupCollider() const { return pickupCollider.get(); }
    float PickupRange() const { return pickupRange; }
    float OriginalRange() const { return originalRange; }

    static void Describe(engine::TypeBuilder& t);

private:
    void ApplyRange(float range);
};

} // namespace game
