#pragma once

#include <cstdint>

#include "engine/core/FlagSet.h"
#include "engine/math/Math.h"

namespace engine {

// Axes a rigid body may not move along or turn about, in world space. The values are the ones
// content and game code write as plain numbers (84: position Y, rotation X and Z).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

ENGINE_FLAG_SET(RigidbodyConstraints)

// 1 on the axes a body may move along, 0 on the frozen ones.
inline Vec3 FreeLinearAxes(RigidbodyConstraints mask) {
    return {HasFlags(mask, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlags(mask, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlags(mask, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

// 1 about the axes a body may turn about, 0 about the frozen ones.
inline Vec3 FreeAngularAxes(RigidbodyConstraints mask) {
    return {HasFlags(mask, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlags(mask, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlags(mask, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

} // namespace engine
