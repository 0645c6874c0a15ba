#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class CapsuleCollider;
class Collider;
} // namespace engine

namespace game {

// Layers, collider shapes and thrown arcs.
class PhysicsUtilities {
public:
    static bool ContainsLayer(engine::LayerMask mask, int layer);
    // The index of a one-layer mask (of the highest layer for more); -1 for an empty mask.
    static int LayerMaskToInt(engine::LayerMask mask);
    // The list must not be empty; an empty one gives an empty box at the origin.
    static engine::Bounds CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
    static void GetCapsuleCastData(const engine::CapsuleCollider& controller, const engine::Vec3& origin,
                                   engine::Vec3& point1, engine::Vec3& point2, float& radius);
    // Angle in radians; `yOffset` is the launch point's height above the landing point.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
};

} // namespace game
