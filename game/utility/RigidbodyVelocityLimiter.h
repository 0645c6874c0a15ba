#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class TypeBuilder;
} // namespace engine

namespace game {

// Caps a body's speed every physics step, keeping its direction. The cap can be raised or lowered
// for a while (a launch, a stun) and comes back on its own after a wait in real time.
class RigidbodyVelocityLimiter : public engine::Component {
public:
    float maxVelocity = 100.0f;
    // The body on this object when left empty; with none, nothing is limited.
    engine::Ref<engine::Rigidbody> rigidbody;

    void Awake() override;
    void FixedUpdate() override;

    void OverrideMaxVelocity(float newMax) { _currentLimit = newMax; }
    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    void RestoreInitialLimit() { _currentLimit = _initialLimit; }
    float currentLimit() const { return _currentLimit; }

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Routine RestoreAfter(float seconds);

    float _currentLimit = 100.0f;
    float _initialLimit = 100.0f;
    engine::RoutineHandle _restore;
};

} // namespace game
