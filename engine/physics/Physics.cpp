/*
 * Passes each static call on to the PhysicsWorld service of the current world. The world is looked
 * up anew in every call and nothing is kept between calls, so a switch of the current world takes
 * effect with the next one. With no current world, the setters do nothing and the other methods
 * return a fallback.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null only when there is no current world, so callers need to test just this one pointer.
PhysicsWorld* Current() {
    World* world = World::Current();
    return world != nullptr ? &world->GetService<PhysicsWorld>() : nullptr;
}
} // namespace

Vec3 Physics::gravity() {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& gravity) {
    if (PhysicsWorld* physics = Current()) {
        physics->setGravity(gravity);
    }
}

// With no world the pair is dropped, not saved for a world made later.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* physics = Current()) {
        physics->IgnoreLayerCollision(a, b, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* physics = Current();
    // A default-built matrix answers when there is no world, so the reply is that of a matrix
    // nobody has changed.
    return physics != nullptr ? physics->collisionMatrix().Ignores(a, b) : CollisionMatrix().Ignores(a, b);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              bool includeTriggers) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->OverlapSphere(center, radius, layerMask, includeTriggers)
                              : std::vector<Collider*>{};
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask layerMask, bool includeTriggers) {
    PhysicsWorld* physics = Current();
    return physics != nullptr ? physics->Raycast(origin, direction, maxDistance, layerMask, includeTriggers)
                              : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask, bool includeTriggers) {
    PhysicsWorld* physics = Current();
    return physics != nullptr
               ? physics->RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers)
               : std::vector<RaycastHit>{};
}

} // namespace engine
