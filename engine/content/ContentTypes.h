#pragma once

namespace engine {

// Registers the scene's wiring (channel listeners) under its content name.
void RegisterContentTypes();

} // namespace engine
