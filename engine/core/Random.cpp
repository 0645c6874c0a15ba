/*
 * Forwards each call to the random source that Current picks at that moment, so a seed affects
 * only that source.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomSource.h"
#include "engine/core/World.h"

namespace engine {

RandomSource& Random::Current() {
    if (World* world = World::Current()) {
        return world->random();
    }
    // Starts from the default seed 1, so each thread draws the same sequence here until it is
    // reseeded.
    thread_local RandomSource outside;
    return outside;
}

void Random::Seed(std::uint64_t seed) {
    Current().Seed(seed);
}

std::uint64_t Random::CurrentSeed() {
    return Current().seed();
}

int Random::Range(int min, int maxExclusive) {
    return Current().Range(min, maxExclusive);
}

float Random::Range(float min, float max) {
    return Current().Range(min, max);
}

float Random::Value() {
    return Current().Value();
}

} // namespace engine
