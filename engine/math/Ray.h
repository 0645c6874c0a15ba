#pragma once

#include "engine/math/Math.h"

namespace engine {

// A half-line from `origin` along `direction` (unit length).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction = math::Forward;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
