#pragma once

namespace engine {

// Registers the animator and its procedural poses under their content names.
void RegisterAnimationTypes();

} // namespace engine
