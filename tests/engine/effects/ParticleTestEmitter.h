#pragma once

#include <functional>

#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"

namespace test {

// Settings with nothing random and nothing moving, so that a test sets only what it looks at:
// particles born at the centre, at rest, living 100 s, no emission until asked.
inline void PlainSettings(engine::ParticleEffect& fx) {
    fx.shape = engine::ParticleShape::Sphere;
    fx.shapeRadius = 0.0f;
    fx.rateOverTime = 0.0f;
    fx.burstCount = 0;
    fx.duration = 0.0f;
    fx.startLifetime = 100.0f;
    fx.startSpeed = 0.0f;
    fx.startVelocity = engine::Vec3(0.0f);
    fx.randomness = 0.0f;
    fx.startSize = 1.0f;
    fx.endSize = 0.0f;
    fx.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    fx.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    fx.gravity = 0.0f;
    fx.drag = 0.0f;
    fx.orbitalSpeed = 0.0f;
    fx.maxParticles = 1000;
}

// A live effect on its own object: `setup` runs before Awake, as content loading would.
inline engine::ParticleEffect* MakeEmitter(engine::World& world,
                                           const std::function<void(engine::ParticleEffect&)>& setup,
                                           const engine::Vec3& position = engine::Vec3(0.0f)) {
    engine::SceneObject* object = world.CreateStaged("Effect");
    object->transform().setPosition(position);
    auto* fx = object->AddComponent<engine::ParticleEffect>();
    setup(*fx);
    world.Activate(*object);
    return fx;
}

} // namespace test
