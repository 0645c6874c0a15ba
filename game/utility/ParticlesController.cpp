/*
 * Forwards three scene operations to one effect, each looking it up anew and doing nothing when it
 * is null.
 */
#include "game/utility/ParticlesController.h"

#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void ParticlesController::Start() {
    // The fallback lookup waits for Start, so with an empty reference a Play, Stop or Clear that
    // arrives earlier has no effect. An assigned reference is never replaced.
    if (!particle.wasAssigned()) {
        particle = GetComponent<engine::ParticleEffect>();
    }
}

void ParticlesController::Play() {
    if (engine::ParticleEffect* effect = particle.get()) {
        effect->Play();
    }
}

void ParticlesController::Stop() {
    if (engine::ParticleEffect* effect = particle.get()) {
        effect->Stop();
    }
}

void ParticlesController::Clear() {
    if (engine::ParticleEffect* effect = particle.get()) {
        effect->Clear();
    }
}

void ParticlesController::Describe(engine::TypeBuilder& t) {
    t.Field("particle", &ParticlesController::particle);
    t.Operation("Play", &ParticlesController::Play);
    t.Operation("Stop", &ParticlesController::Stop);
    t.Operation("Clear", &ParticlesController::Clear);
}

} // namespace game
