#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;

// Where a ray met a collider. The pointer stays valid until the collider is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    // From the ray's origin, along its direction.
    float distance = 0.0f;
};

} // namespace engine
