/*
 * Moves a touched pickup to its target and finishes it on arrival. OnTriggerEnter filters the
 * contact and calls the virtual Pickup, which stores the target; Update idles until there is one,
 * then closes in frame by frame and calls ActivatePickup and DestroyPickup in that order.
 * Subclasses override these virtual steps and call the base versions, which keep hasTriggered and
 * hasActivated.
 */
#include "game/player/BasePickup.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/core/Removal.h"

namespace game {

namespace {
constexpr float kArrivalDistance = 1.0f;
constexpr const char* kPlayerTag = "Player";
} // namespace

void BasePickup::Awake() {
    trs = &transform();
}

void BasePickup::OnTriggerEnter(engine::Collider& other) {
    const bool isPlayer = other.gameObject().CompareTag(kPlayerTag);
    if (isPlayer != isPlayerOnly) {
        return;
    }
    if (Hittable* hittable = other.GetComponent<Hittable>()) {
        Pickup(hittable);
    }
}

void BasePickup::Pickup(Hittable* newTarget) {
    if (hasTriggered || newTarget == nullptr) {
        return;
    }
    target = newTarget;
    hasTriggered = true;
    targetTrs = &newTarget->gameObject();
}

void BasePickup::Update() {
    if (!target) {
        return;
    }
    engine::SceneObject* targetObject = targetTrs.get();
    if (targetObject == nullptr) {
        return;
    }
    const engine::Vec3 goal = targetObject->transform().position();
    const engine::Vec3 here = trs->position();
    // Along the pickup's own axes: a rotated pickup veers off by its rotation.
    const engine::Vec3 step = (goal - here) * velocity * engine::Time::deltaTime();
    // With velocity 10, a frame of 0.02 s and no rotation, the step is a fifth of the gap: 5 units
    // shrink to 4.
    trs->setPosition(here + trs->rotation() * step);
    if (glm::distance(goal, trs->position()) < kArrivalDistance && !hasActivated) {
        ActivatePickup();
        DestroyPickup();
    }
}

// An override has to call this, because the flag is what keeps Update from activating the pickup
// again on a later frame.
void BasePickup::ActivatePickup() {
    hasActivated = true;
}

void BasePickup::DestroyPickup() {
    if (destroyOnPickup) {
        Remove(gameObject(), "collected");
    } else {
        gameObject().SetActive(false);
    }
}

void BasePickup::Describe(engine::TypeBuilder& t) {
    t.Field("velocity", &BasePickup::velocity).AtLeast(0).Unit("fraction of the distance per s");
    t.Field("isPlayerOnly", &BasePickup::isPlayerOnly);
    t.Field("destroyOnPickup", &BasePickup::destroyOnPickup);
    t.Field("hasTriggered", &BasePickup::hasTriggered);
    t.Field("hasActivated", &BasePickup::hasActivated);
}

} // namespace game
