#pragma once

#include "engine/effects/ParticleShape.h"
#include "engine/math/Math.h"

namespace engine {

// The look of an effect as one value: what a named preset supplies, and what an effect falls back
// to for fields its content leaves out.
struct ParticleSettings {
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 1.0f;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    float duration = 0.0f;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    Vec3 startVelocity{0.0f};
    float randomness = 0.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;
    float drag = 0.0f;
    float orbitalSpeed = 0.0f;
    int maxParticles = 200;
};

} // namespace engine
