/*
 * Supplies layer arithmetic, world-space collider bounds, capsule cast points and a launch speed
 * formula. The functions keep no state; CombineColliderBounds builds on WorldBounds for each
 * collider.
 */
#include "game/utility/PhysicsUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"

namespace game {

using engine::Vec3;

namespace {

// The collider's shape placed in the world: a box turns with its object, a ball and a capsule
// widen by the object's scale as the physics world builds them.
engine::Bounds WorldBounds(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    const auto shape = collider.shape();
    const Vec3 at = t.TransformPoint(shape ? shape->center : Vec3(0.0f));
    engine::Bounds box{at, at};
    // Without a shape the box is a single point at the object's position.
    if (!shape) {
        return box;
    }
    const Vec3 s = glm::abs(t.lossyScale());
    using Kind = engine::ColliderShape::Kind;
    if (shape->kind == Kind::Sphere) {
        const float r = shape->radius * std::max({s.x, s.y, s.z});
        return engine::Bounds{at - Vec3(r), at + Vec3(r)};
    }
    if (shape->kind == Kind::Box) {
        const Vec3 half = shape->size * 0.5f;
        // Bits 0, 1 and 2 of corner pick the signs of x, y and z, so corner 5 is (+, -, +). A
        // rotated box needs all eight corners to be enclosed.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                            (corner & 4) ? 1.0f : -1.0f);
            box.Encapsulate(t.TransformPoint(shape->center + half * sign));
        }
        return box;
    }
    const int axis = shape->direction;
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = shape->radius * across;
    // The length between the centres of the two end balls. Radius 0.5 and height 2 at unit scale
    // leave 1; a capsule shorter than its width gives 0 and is treated as a ball.
    const float straight = std::max(0.0f, shape->height * s[axis] - 2.0f * r);
    Vec3 along(0.0f);
    along[axis] = 1.0f;
    const Vec3 tip = t.rotation() * along * (straight * 0.5f);
    box = engine::Bounds{at - tip, at - tip};
    box.Encapsulate(at + tip);
    return engine::Bounds{box.min - Vec3(r), box.max + Vec3(r)};
}

} // namespace

// A layer of -1 tests bit 31, and 33 tests bit 1.
bool PhysicsUtilities::ContainsLayer(engine::LayerMask mask, int layer) {
    // The remainder stays non-negative so a negative layer still names one of the 32 bits.
    const int bit = ((layer % engine::LayerCount) + engine::LayerCount) % engine::LayerCount;
    return (mask & (engine::LayerMask{1} << bit)) != 0;
}

int PhysicsUtilities::LayerMaskToInt(engine::LayerMask mask) {
    if (mask == 0) {
        return -1; // no layer: the logarithm would be minus infinity, which no integer holds
    }
    // A mask with a single layer gives its index: 8 gives 3.
    return static_cast<int>(std::log2(static_cast<float>(mask)));
}

engine::Bounds PhysicsUtilities::CombineColliderBounds(const std::vector<engine::Collider*>& colliders) {
    if (colliders.empty() || colliders.front() == nullptr) {
        return engine::Bounds{};
    }
    // Starting from a real box keeps a default one out of the union. That is why the first entry
    // must not be null, while later nulls are skipped.
    engine::Bounds combined = WorldBounds(*colliders.front());
    for (const engine::Collider* collider : colliders) {
        if (collider != nullptr) {
            combined.Encapsulate(WorldBounds(*collider));
        }
    }
    return combined;
}

void PhysicsUtilities::GetCapsuleCastData(const engine::CapsuleCollider& controller, const Vec3& origin,
                                          Vec3& point1, Vec3& point2, float& radius) {
    const Vec3 scale = controller.transform().lossyScale();
    radius = controller.radius() * scale.x;
    // The capsule is taken as upright along world Y. Radius 0.5 and height 2 at unit scale put the
    // points 0.5 below and above the centre.
    const float height = controller.height() * scale.y - 2.0f * radius;
    const Vec3 centre = origin + controller.center() * scale;
    point1 = centre - Vec3(0.0f, height * 0.5f, 0.0f);
    point2 = point1 + Vec3(0.0f, height, 0.0f);
}

// The angle is in radians and gravity is a positive magnitude; yOffset is how far the launch point
// lies above the target. The sum under the last root must be positive. Distance 10, offset 0,
// gravity 9.81 and 45 degrees give about 9.9.
float PhysicsUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

} // namespace game
