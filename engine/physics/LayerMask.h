#pragma once

#include <cstdint>

namespace engine {

// A set of physics layers: bit n stands for layer n (0..31), the layer of a scene object.
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
inline constexpr int LayerCount = 32;

inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < LayerCount ? LayerMask{1} << layer : LayerMask{0};
}

} // namespace engine
