#pragma once

namespace engine {

// Registers the scene's wiring (channel listeners) and the frame-time settings sections.
void RegisterContentTypes();

} // namespace engine
