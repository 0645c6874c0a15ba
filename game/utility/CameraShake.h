#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Shakes its own object about where it stands (the camera under its rig when the player is hit).
class CameraShake : public engine::Component {
public:
    float shakeDuration = 0.0f;
    engine::Ease shakeEase = engine::Ease::Linear;
    // Largest offset per axis.
    engine::Vec3 shakeStrenght{0.0f};
    // Jumps per second.
    int vibrato = 10;
    // Degrees a jump may stray from straight back.
    float randomness = 90.0f;

    void Shake();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
