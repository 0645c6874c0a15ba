/*
 * Registers the preset's authored fields, inherited from ParticleSettings, through the shared
 * field template.
 */
#include "engine/effects/ParticlePreset.h"

#include "engine/effects/ParticleSettingsFields.h"

namespace engine {

void ParticlePreset::Describe(TypeBuilder& t) {
    DescribeParticleSettings<ParticlePreset>(t);
}

} // namespace engine
