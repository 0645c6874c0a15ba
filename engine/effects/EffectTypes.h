#pragma once

namespace engine {

// Registers the particle effect and its presets under their content names.
void RegisterEffectTypes();

} // namespace engine
