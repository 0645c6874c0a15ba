#pragma once

namespace engine {

// Registers every content type of the engine, module by module, on the first call only.
void RegisterEngineTypes();

} // namespace engine
