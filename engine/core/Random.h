#pragma once

#include <cstdint>

namespace engine {

class RandomSource;

// Game code's door to the current world's random source (World::Current()). Outside any world it
// draws from a source of its own.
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
    static RandomSource& Current();
};

} // namespace engine
