/*
 * Holds a box as two corners and grows it to take in points or other boxes.
 */
#pragma once

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box in world space, edges included.
struct Bounds {
    // A default box is the single point at the origin, so growing it keeps the origin inside.
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    void Encapsulate(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }

    bool operator==(const Bounds&) const = default;
};

} // namespace engine
