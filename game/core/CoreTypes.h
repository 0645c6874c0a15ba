#pragma once

namespace game {

// Registers the combat core's component types under their exact names.
void RegisterCoreTypes();

} // namespace game
