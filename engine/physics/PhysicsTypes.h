#pragma once

namespace engine {

// Registers the colliders and the rigid body under their content names.
void RegisterPhysicsTypes();

} // namespace engine
