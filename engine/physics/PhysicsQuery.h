#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class ColliderBinding;

// Sphere overlaps and ray casts on a Bullet world. Colliders are filtered by their own layer and
// trigger flag, read from the components at the time of the query. Results come unordered; the
// physics world sorts them. Internal to engine/physics.
class PhysicsQuery {
public:
    struct RayHit {
        ColliderBinding* binding = nullptr;
        float fraction = 0.0f; // along from..to
        Vec3 normal{0.0f};
    };

    PhysicsQuery(btCollisionWorld& world, LayerMask mask, bool includeTriggers)
        : _world(world), _mask(mask), _includeTriggers(includeTriggers) {}

    // Colliders touching or inside the sphere; a collider may come more than once.
    std::vector<ColliderBinding*> OverlapSphere(const Vec3& center, float radius) const;
    // Every collider the segment enters (one hit each); with `nearestOnly`, at least the nearest
    // ones. A ray that starts inside a collider does not report it.
    std::vector<RayHit> Ray(const Vec3& from, const Vec3& to, bool nearestOnly) const;

    bool Accepts(const ColliderBinding& binding) const;

private:
    btCollisionWorld& _world;
    LayerMask _mask;
    bool _includeTriggers;
};

} // namespace engine
