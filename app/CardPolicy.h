#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}
namespace game {
class PowerLoader;
}

namespace app {

// How a run that no finger plays answers a power choice (--choose):
//   bot      the bot's own taste (the default with --autopilot): an evolution card first, else the
//            power ranked highest of FlameWave, ElectricBolt, FrostStep, LaserEyes, FloatingFists,
//            AdditionalDash (a power of another class after those), new or improved alike;
//   first    the first card;
//   random   any card, drawn from the run's seed (not from the game's random source);
//   none     no answer: the choice waits for a tap (a touch timeline can tap the cards);
//   a list   of powers, each by class name (ElectricBolt) or card name (Electric Bolt), comma
//            separated: the listed power met first in the list is taken whenever it is offered,
//            the first card otherwise. "favour:NAME" names a power the same way.
// sim --choose and balance --policies read names through this one parser.
class CardPolicy {
public:
    enum class Kind { Bot, First, Random, None, List };

    // Null, with the reason in `error`, for an empty name in a list.
    static std::optional<CardPolicy> Parse(const std::string& text, std::uint64_t seed, std::string& error);
    static CardPolicy Bot() { return CardPolicy(Kind::Bot, {}, 0); }
    // The names a list may use in this world's content: each power's class name and card name.
    static std::vector<std::string> KnownPowers(engine::World& world);
    // Empty when every power a list names is one of the content's (or the policy is no list); else
    // the message, naming the unknown one and listing the valid names.
    std::string UnknownPower(engine::World& world) const;

    Kind kind() const { return _kind; }
    // The card to take, an index into `cards` (in the order they are shown), or -1 for none.
    int Pick(const std::vector<game::PowerLoader*>& cards);

private:
    CardPolicy(Kind kind, std::vector<std::string> names, std::uint64_t seed)
        : _kind(kind), _names(std::move(names)), _random(seed) {}

    int PickListed(const std::vector<game::PowerLoader*>& cards) const;
    static int PickAsBot(const std::vector<game::PowerLoader*>& cards);

    Kind _kind;
    std::vector<std::string> _names;
    std::mt19937_64 _random;
};

} // namespace app
