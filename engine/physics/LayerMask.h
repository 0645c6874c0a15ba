#pragma once

#include <cstdint>

namespace engine {

// A set of physics layers: bit n stands for layer n (0..31), the layer of a scene object. A type
// of its own, so that content reads it as a mask (a number or a list of layers) while plain
// unsigned fields stay numbers; it converts to and from its bits, so masks combine as integers.
struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t value) : bits(value) {} // NOLINT: masks are written as numbers
    constexpr operator std::uint32_t() const { return bits; } // NOLINT: and tested with & like them

    constexpr LayerMask& operator|=(std::uint32_t other) {
        bits |= other;
        return *this;
    }
    constexpr LayerMask& operator&=(std::uint32_t other) {
        bits &= other;
        return *this;
    }
};

inline constexpr LayerMask AllLayers{0xFFFFFFFFu};
inline constexpr int LayerCount = 32;

inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < LayerCount ? LayerMask{std::uint32_t{1} << layer} : LayerMask{0};
}

} // namespace engine
