#pragma once

#include <cstdint>
#include <random>

namespace app {

// How far the bot falls short of a perfect player, drawn from its own seeded source so that a seed
// makes a run of its own and the same seed the same run. The game's random source is left alone:
// a replay plays the bot's recorded touches without the bot, and the game must draw the same
// numbers then.
class BotImprecision {
public:
    struct Skill {
        // Frames from a charge being ready to the finger landing, uniform in [min, max].
        int reactionMin = 0;
        int reactionMax = 0;
        // Spread of the aim, as the standard deviation of a turn in degrees.
        float aimErrorDegrees = 0.0f;
        // Chance that a pull is held a while longer before letting go, and for how long at most.
        float hesitationChance = 0.0f;
        int hesitationMaxFrames = 0;
        // Chance that a power choice takes a card at random instead of the one the bot wanted.
        float poorCardChance = 0.0f;
    };

    // Never errs: every draw is the perfect answer.
    static Skill Perfect() { return {}; }
    // A fair human at a phone: a quarter-second-ish reaction, a few degrees off, now and then a
    // second thought before letting go and a card picked without thinking.
    static Skill Human();

    BotImprecision(Skill skill, std::uint64_t seed);

    int ReactionFrames();
    float AimErrorDegrees();
    // Extra frames to hold the pull; 0 most of the time.
    int HesitationFrames();
    // -1 to keep the card the bot wanted, else a card of `count` taken at random.
    int PoorCard(int count);
    // A direction of the compass, every one as likely, in degrees from 0 to 360.
    float AnyHeadingDegrees();
    // A share in [least, 1], every one as likely.
    float AnyShare(float least);

    const Skill& skill() const { return _skill; }

private:
    // In [0, 1), from the top bits, the same with every standard library.
    double Uniform();

    Skill _skill;
    std::mt19937_64 _random;
};

} // namespace app
