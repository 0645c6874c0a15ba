#pragma once

namespace engine {

// Registers the canvas, its rectangles, images, labels, groups, buttons and the stick under their
// content names.
void RegisterInterfaceTypes();

} // namespace engine
