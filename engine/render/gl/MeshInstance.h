#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"

namespace engine {

// What the mesh shaders read per instance (attributes 4..9).
struct MeshInstance {
    glm::mat4 model{1.0f};
    Vec4 tint{1.0f};
    // x frost level, y progress (negative: none), zw offset of bone-weighted vertices in XZ.
    Vec4 params{0.0f, -1.0f, 0.0f, 0.0f};
};

} // namespace engine
