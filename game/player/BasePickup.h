#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;

// Something lying in the arena that flies to whoever touched it first and acts on arrival: the
// first qualifying trigger contact records the target, then every frame covers a fraction of the
// remaining distance, and within one unit it acts once and goes away.
class BasePickup : public engine::Component {
protected:
    // Fraction of the remaining distance covered per second of scaled time.
    float velocity = 10.0f;
    // True: only objects tagged "Player" attract it; false: only objects not tagged "Player".
    bool isPlayerOnly = true;
    // On arrival: destroy the object, or only deactivate it.
    bool destroyOnPickup = true;
    bool hasTriggered = false;
    bool hasActivated = false;
    engine::Ref<engine::SceneObject> targetTrs;
    engine::Ref<Hittable> target;
    engine::Transform* trs = nullptr;

public:
    // Records the target on the first call only.
    virtual void Pickup(Hittable* newTarget);
    virtual void ActivatePickup();
    virtual void DestroyPickup();
    void OnTriggerEnter(engine::Collider& other) override;

    void Awake() override;
    void Update() override;

    bool HasTriggered() const { return hasTriggered; }
    bool HasActivated() const { return hasActivated; }
    Hittable* Target() const { return target.get(); }

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
