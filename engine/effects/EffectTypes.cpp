/*
 * Enters the particle component and its preset asset into the process-wide TypeRegistry instance,
 * each keyed by a string name.
 */
#include "engine/effects/EffectTypes.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/effects/ParticlePreset.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterEffectTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<ParticleEffect>("ParticleEffect");
    r.Register<ParticlePreset>("ParticlePreset");
}

} // namespace engine
