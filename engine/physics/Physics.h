#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Game code's door to the current world's physics (World::Current()). With no current world the
// queries find nothing and the settings read as their defaults.
//
// Queries see every enabled collider of an active object, placed as its transform is now, and
// filter by the collider's own layer (`layerMask`) and trigger flag; the collision matrix plays no
// part in them. Orders:
//   OverlapSphere: each collider once, in registration order (the order colliders were first
//                  enabled in this world). Touching counts as overlapping.
//   RaycastAll:    each collider the ray enters, nearest first; equal distances in registration
//                  order. A collider that holds the ray's origin is not reported.
//   Raycast:       the first hit of RaycastAll.
// A zero direction, a distance of 0 or less, or a negative radius finds nothing. Rays reach at
// most PhysicsWorld::MaxRayDistance. The pointers stay valid until the colliders are destroyed.
class Physics {
public:
    static Vec3 gravity();
    static void setGravity(const Vec3& gravity);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = AllLayers, bool includeTriggers = true);
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             LayerMask layerMask = AllLayers, bool includeTriggers = true);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              LayerMask layerMask = AllLayers, bool includeTriggers = true);
};

} // namespace engine
