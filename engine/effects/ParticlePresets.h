#pragma once

#include <string>
#include <string_view>

#include "engine/effects/ParticleSettings.h"

namespace engine {

// The named looks content can start an effect from ("hit", "dash", ...), tuned for the top-down
// camera about 12 m above the arena.
class ParticlePresets {
public:
    // Null for an unknown name.
    static const ParticleSettings* Find(std::string_view name);
    // The known names, comma separated, for error messages.
    static std::string Names();
};

} // namespace engine
