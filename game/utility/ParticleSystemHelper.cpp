/*
 * Settles on one effect in Awake, then starts it on request only if it reports that it is not
 * playing; with no effect the request does nothing.
 */
#include "game/utility/ParticleSystemHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void ParticleSystemHelper::Awake() {
    // This tests the assignment, not the object, so an assigned reference is kept even if it
    // yields null.
    if (!particleSystemTarget.wasAssigned()) {
        particleSystemTarget = GetComponent<engine::ParticleEffect>();
    }
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    engine::ParticleEffect* effect = particleSystemTarget.get();
    if (effect != nullptr && !effect->isPlaying()) {
        effect->Play();
    }
}

void ParticleSystemHelper::Describe(engine::TypeBuilder& t) {
    t.Field("particleSystemTarget", &ParticleSystemHelper::particleSystemTarget);
    t.Operation("PlayIfNotPlaying", &ParticleSystemHelper::PlayIfNotPlaying);
}

} // namespace game
