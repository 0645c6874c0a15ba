/*
 * Scales a body's velocity down to the current limit in each physics step, while overrides change
 * that limit and a routine puts the first one back.
 */
#include "game/utility/RigidbodyVelocityLimiter.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void RigidbodyVelocityLimiter::Awake() {
    // Restoring returns to this copy, so later changes to maxVelocity have no effect.
    _currentLimit = maxVelocity;
    _initialLimit = maxVelocity;
    if (!rigidbody.wasAssigned()) {
        rigidbody = GetComponent<engine::Rigidbody>();
    }
}

void RigidbodyVelocityLimiter::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.get();
    if (body == nullptr) {
        return;
    }
    const engine::Vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    if (speed > _currentLimit) {
        // At speed 20 and limit 5 the factor is 0.25, which shortens the vector but keeps its
        // direction.
        body->setVelocity(velocity * (_currentLimit / speed));
    }
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    _currentLimit = newMax;
    // A wait still running from an earlier override would otherwise end the new one too soon.
    if (_restore) {
        StopRoutine(_restore);
    }
    _restore = StartRoutine(RestoreAfter(duration));
}

engine::Routine RigidbodyVelocityLimiter::RestoreAfter(float seconds) {
    co_await engine::RealSeconds{seconds};
    RestoreInitialLimit();
}

void RigidbodyVelocityLimiter::Describe(engine::TypeBuilder& t) {
    t.Field("maxVelocity", &RigidbodyVelocityLimiter::maxVelocity).AtLeast(0).Unit("wu/s");
    t.Field("rigidbody", &RigidbodyVelocityLimiter::rigidbody);
    t.Operation("OverrideMaxVelocity", &RigidbodyVelocityLimiter::OverrideMaxVelocity);
    t.Operation("RestoreInitialLimit", &RigidbodyVelocityLimiter::RestoreInitialLimit);
}

} // namespace game
