#include "engine/effects/ParticleEffect.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void ParticleEffect::Emit(int count) {
    if (count > 0) {
        _particleCount += count;
    }
}

void ParticleEffect::Describe(TypeBuilder& t) {
    t.Field("shapeRadius", &ParticleEffect::shapeRadius);
    t.Operation("Play", &ParticleEffect::Play);
    t.Operation("Stop", &ParticleEffect::Stop);
    t.Operation("Clear", &ParticleEffect::Clear);
    t.Operation("Emit", &ParticleEffect::Emit);
}

} // namespace engine
