#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random source. Seeded once, so that a seed and an input timeline replay a run.
// The distributions are our own so that a seed gives the same numbers with every standard library.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& engine();
};

} // namespace engine
