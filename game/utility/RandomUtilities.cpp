/*
 * Turns draws from the shared random source into directions, signs, flags and indexes.
 */
#include "game/utility/RandomUtilities.h"

#include "engine/core/Random.h"
#include "game/utility/VectorUtilities.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831855f;
} // namespace

engine::Vec2 RandomUtilities::RandomOnUnitCircle() {
    return VectorUtilities::CreateVector2AngleRad(engine::Random::Range(0.0f, kTwoPi));
}

float RandomUtilities::RandomSign() {
    return engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
}

bool RandomUtilities::RandomBool() {
    return engine::Random::Value() < 0.5f;
}

// RandomElement asks only with two or more items; it answers for shorter lists itself.
int RandomUtilities::RandomIndex(int count) {
    return engine::Random::Range(0, count);
}

} // namespace game
