#pragma once

namespace engine {

// Registers the colliders and the rigid body under their content names, and the physics settings.
void RegisterPhysicsTypes();

} // namespace engine
