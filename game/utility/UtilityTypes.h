#pragma once

namespace game {

// Registers the scene utility components with the type registry.
void RegisterUtilityTypes();

} // namespace game
