#include "engine/core/RandomSource.h"

#include <algorithm>

namespace engine {

void RandomSource::Seed(std::uint64_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = _engine();
    while (draw >= limit) {
        draw = _engine();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 reaches 1.0 exactly, as the inclusive range needs.
    const auto bits = static_cast<std::uint32_t>(_engine() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float RandomSource::Range(float min, float max) {
    const float t = Value();
    if (t >= 1.0f) {
        return max;
    }
    // Rounding can carry min + (max - min) * t just past either end.
    const float value = min + (max - min) * t;
    return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

} // namespace engine
