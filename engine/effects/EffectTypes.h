#pragma once

namespace engine {

// Registers the particle effect under its content name.
void RegisterEffectTypes();

} // namespace engine
