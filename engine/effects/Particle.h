#pragma once

#include "engine/math/Math.h"

namespace engine {

// One live particle, in world space. Colour and size are those of its current age.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
};

} // namespace engine
