#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Bobs its object up and down about where it was made (in its parent's space): up for one unit of
// game time (scaled by `speed`), down for the next, shaped by `easeCurve`.
class PingPongMover : public engine::Component {
public:
    float speed = 1.0f;
    // Height of the bob.
    float magnitude = 0.5f;
    // Bobs downward instead.
    bool isReverse = false;
    // Decides `isReverse` by a coin at creation, so a row of gems does not bob in step.
    bool randomReverse = false;
    engine::AnimationCurve easeCurve;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Vec3 _startPosition{0.0f};
    engine::Vec3 _lastPosition{0.0f};
};

} // namespace game
