#pragma once

namespace engine {

// Registers every content type of the engine, module by module. Idempotent.
void RegisterEngineTypes();

} // namespace engine
