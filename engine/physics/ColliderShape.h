#pragma once

#include "engine/math/Math.h"

namespace engine {

// The geometry of a collider in its object's space, before the object's scale. The physics world
// rebuilds its shape whenever this or the object's scale changes.
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    float radius = 0.5f; // sphere, capsule
    float height = 2.0f; // capsule: end to end, caps included
    int direction = 1;   // capsule: axis 0 = X, 1 = Y, 2 = Z
    Vec3 size{1.0f};     // box: full extents

    bool operator==(const ColliderShape&) const = default;
};

} // namespace engine
