#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seeded stream of random numbers; each world has its own, so that a seed and an input timeline
// replay a run. The distributions are our own so that a seed gives the same numbers with every
// standard library.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : _seed(seed), _engine(seed) {}

    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return _seed; }

    // Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

private:
    std::uint64_t _seed;
    std::mt19937_64 _engine;
};

} // namespace engine
