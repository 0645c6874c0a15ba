#pragma once

namespace engine {

// Registers the navigation surface, obstacles and agents under their content names.
void RegisterNavigationTypes();

} // namespace engine
