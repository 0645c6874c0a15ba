#pragma once

namespace engine {

// Registers the camera, materials, renderers and world texts under their content names.
void RegisterRenderTypes();

} // namespace engine
