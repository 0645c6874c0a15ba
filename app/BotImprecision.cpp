/*
 * Turns one seeded 64-bit generator into the bot's errors: late reactions, skewed aim, held pulls
 * and careless cards. The constructor scrambles the seed once, and each draw then goes through
 * Uniform, which advances the generator they share, so the order of calls is part of what a seed
 * reproduces.
 */
#include "app/BotImprecision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {
// Spreads nearby seeds apart, so seed 1 and seed 2 start the generator far from each other.
std::uint64_t Mix(std::uint64_t seed) {
    // Adding first keeps seed 0 from staying 0 through the xors and multiplications below.
    seed += 0x9e3779b97f4a7c15ull;
    seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
    seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
    return seed ^ (seed >> 31);
}
} // namespace

BotImprecision::Skill BotImprecision::Human() {
    Skill skill;
    skill.reactionMin = 4;
    skill.reactionMax = 14;
    skill.aimErrorDegrees = 5.0f;
    skill.hesitationChance = 0.08f;
    skill.hesitationMaxFrames = 24;
    skill.poorCardChance = 0.15f;
    return skill;
}

BotImprecision::BotImprecision(Skill skill, std::uint64_t seed) : _skill(skill), _random(Mix(seed)) {}

double BotImprecision::Uniform() {
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

int BotImprecision::ReactionFrames() {
    const int span = _skill.reactionMax - _skill.reactionMin;
    if (span <= 0) {
        return _skill.reactionMin;
    }
    // Both ends count, hence span + 1: from 4 to 14 the span is 10, and a draw of 0.5 gives 4 + 5
    // = 9.
    return _skill.reactionMin + static_cast<int>(Uniform() * (span + 1));
}

// u1 is drawn from (0, 1] because the logarithm of 0 is infinite.
float BotImprecision::AimErrorDegrees() {
    if (_skill.aimErrorDegrees <= 0.0f) {
        return 0.0f;
    }
    // Box-Muller: our own normal draw, as the standard one differs between libraries.
    const double u1 = 1.0 - Uniform();
    const double u2 = Uniform();
    const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    return static_cast<float>(normal * _skill.aimErrorDegrees);
}

int BotImprecision::HesitationFrames() {
    if (_skill.hesitationChance <= 0.0f || Uniform() >= _skill.hesitationChance) {
        return 0;
    }
    return 1 + static_cast<int>(Uniform() * _skill.hesitationMaxFrames);
}

float BotImprecision::AnyHeadingDegrees() {
    return static_cast<float>(Uniform() * 360.0);
}

float BotImprecision::AnyShare(float least) {
    return least + static_cast<float>(Uniform()) * (1.0f - least);
}

int BotImprecision::PoorCard(int count) {
    // A single card returns before Uniform, so it uses up no draw.
    if (count <= 1 || _skill.poorCardChance <= 0.0f || Uniform() >= _skill.poorCardChance) {
        return -1;
    }
    return static_cast<int>(Uniform() * count);
}

} // namespace app
