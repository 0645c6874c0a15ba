#include "engine/effects/EffectTypes.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterEffectTypes() {
    TypeRegistry::Instance().Register<ParticleEffect>("ParticleEffect");
}

} // namespace engine
