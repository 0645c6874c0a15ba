/*
 * Enters the collider types and Rigidbody in the type registry, each under a name string written
 * out here, then adds the physics section to the settings registry.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Collider>("Collider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<Rigidbody>("Rigidbody");
    PhysicsSettings::Register();
}

} // namespace engine
