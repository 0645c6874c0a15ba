#pragma once

#include "engine/core/Asset.h"
#include "engine/effects/ParticleSettings.h"

namespace engine {

class TypeBuilder;

// A named look that content gives particle effects to start from ("preset": "dash"): a data asset,
// so the looks live with the game's content and the engine knows none of them.
class ParticlePreset : public Asset, public ParticleSettings {
public:
    static void Describe(TypeBuilder& t);
};

} // namespace engine
