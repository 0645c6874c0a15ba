/*
 * Registers the preset's fields with the TypeBuilder under the names content uses. The fields are
 * inherited from ParticleSettings, so Describe passes each one through Setting, which retypes its
 * member pointer before handing it to Field.
 */
#include "engine/effects/ParticlePreset.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
// The settings' members, declared as members of the preset so the field loop reaches them.
template <class M> void Setting(TypeBuilder& t, const char* name, M ParticleSettings::*member) {
    // A pointer to a base member converts implicitly to a pointer to a derived member, so Field
    // deduces ParticlePreset as the owner instead of ParticleSettings.
    M ParticlePreset::*const own = member;
    t.Field(name, own);
}
} // namespace

// The list is written by hand: a setting added to ParticleSettings needs its own line here to be
// registered.
void ParticlePreset::Describe(TypeBuilder& t) {
    Setting(t, "shape", &ParticleSettings::shape);
    Setting(t, "shapeRadius", &ParticleSettings::shapeRadius);
    Setting(t, "rateOverTime", &ParticleSettings::rateOverTime);
    Setting(t, "burstCount", &ParticleSettings::burstCount);
    Setting(t, "duration", &ParticleSettings::duration);
    Setting(t, "startLifetime", &ParticleSettings::startLifetime);
    Setting(t, "startSpeed", &ParticleSettings::startSpeed);
    Setting(t, "startVelocity", &ParticleSettings::startVelocity);
    Setting(t, "randomness", &ParticleSettings::randomness);
    Setting(t, "startSize", &ParticleSettings::startSize);
    Setting(t, "endSize", &ParticleSettings::endSize);
    Setting(t, "startColor", &ParticleSettings::startColor);
    Setting(t, "endColor", &ParticleSettings::endColor);
    Setting(t, "gravity", &ParticleSettings::gravity);
    Setting(t, "drag", &ParticleSettings::drag);
    Setting(t, "orbitalSpeed", &ParticleSettings::orbitalSpeed);
    Setting(t, "maxParticles", &ParticleSettings::maxParticles);
}

} // namespace engine
