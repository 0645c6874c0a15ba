#pragma once

#include "engine/math/Math.h"

namespace engine {

// A positional shake: the object jumps about its start position and comes back to it at the end.
struct ShakeSettings {
    // Largest offset per axis, in the object's parent units. A 0 axis does not shake.
    Vec3 strength{1.0f, 1.0f, 0.0f};
    // Jumps per second. [Limit: >= 1]
    int vibrato = 10;
    // How far each jump's direction may stray from straight back, in degrees. [Limit: 0..180]
    float randomness = 90.0f;
    // Rounds each position to whole units (for pixel-exact interface).
    bool snapping = false;
    // Shrinks the jumps to nothing over the shake.
    bool fadeOut = true;
};

} // namespace engine
