#pragma once

namespace engine {

// Registers the engine's own content types: channels, variables, constants, lists, wiring.
void RegisterEngineTypes();

} // namespace engine
