/*
 * Turns a --choose text into a policy and answers each offer of cards with an index. Parse tries
 * the single words first and reads other text as a comma-separated list, without knowing whether
 * the powers exist; UnknownPower makes that check against a world's content. Pick branches on the
 * kind, and only the random kind advances the policy's generator, so its picks depend on how many
 * offers came before.
 */
#include "app/CardPolicy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/ui/hud/PowerLoader.h"

namespace app {

namespace {
// The bot's taste, strongest first: with no dash damage of its own at the start, the powers that
// hurt crowds by themselves come first, then the one that makes dashes hurt.
constexpr std::array<std::string_view, 6> kBotRanking{"FlameWave", "ElectricBolt",  "FrostStep",
                                                      "LaserEyes", "FloatingFists", "AdditionalDash"};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The match is exact, case included; a card with no power loaded matches no name.
bool Names(const game::PowerLoader& card, const std::string& name) {
    const game::Power* power = card.currentPowerLoaded.get();
    return power != nullptr && (power->powerName == name || game::PowerCatalogue::ClassName(*power) == name);
}

// "favour:ElectricBolt" names the power as "ElectricBolt" does.
std::string WithoutFavour(const std::string& name) {
    // With position 0, rfind can match only at the start, which makes it a prefix test.
    constexpr std::string_view kFavour = "favour:";
    return name.rfind(kFavour, 0) == 0 ? Trimmed(name.substr(kFavour.size())) : name;
}

// Each power of the content once, as (class name, card name), sorted by class name.
std::vector<std::pair<std::string, std::string>> ContentPowers(engine::World& world) {
    std::vector<std::pair<std::string, std::string>> powers;
    for (const game::Power* power : world.assets().FindAll<game::Power>()) {
        std::pair<std::string, std::string> names{game::PowerCatalogue::ClassName(*power), power->powerName};
        // The pair is compared as a whole, so a class that appears under two card names is kept
        // once for each.
        if (std::find(powers.begin(), powers.end(), names) == powers.end()) {
            powers.push_back(std::move(names));
        }
    }
    std::sort(powers.begin(), powers.end());
    return powers;
}

// Lower is stronger: an evolution card gives -1, the ranked classes 0 to 5, another class 6 and an
// empty card 7. The empty test comes first, so a card without a power ranks last whatever its
// kind.
int Rank(const game::PowerLoader& card) {
    const game::Power* power = card.currentPowerLoaded.get();
    if (power == nullptr) {
        return static_cast<int>(kBotRanking.size()) + 1;
    }
    if (card.kind() == game::PowerCardKind::Evolution) {
        return -1;
    }
    const std::string className = game::PowerCatalogue::ClassName(*power);
    const auto found = std::find(kBotRanking.begin(), kBotRanking.end(), className);
    return static_cast<int>(found - kBotRanking.begin());
}
} // namespace

std::optional<CardPolicy> CardPolicy::Parse(const std::string& text, std::uint64_t seed, std::string& error) {
    const std::string word = Trimmed(text);
    if (word == "bot") {
        return Bot();
    }
    if (word == "first") {
        return CardPolicy(Kind::First, {}, 0);
    }
    if (word == "random") {
        // Its own stream of the seed, so choosing at random leaves the game's draws as they are.
        return CardPolicy(Kind::Random, {}, seed ^ 0xC4A2D5EEDull);
    }
    if (word == "none") {
        return CardPolicy(Kind::None, {}, 0);
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    // The <= gives a trailing comma one more turn: for "A," the second start is 2, equal to the
    // size, so an empty name is found and refused. Empty text is refused the same way.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string name =
            Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (name.empty()) {
            error = "--choose takes first, random, none, bot or a comma-separated list of powers; \"" + text +
                    "\" has an empty name";
            return std::nullopt;
        }
        names.push_back(WithoutFavour(name));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return CardPolicy(Kind::List, std::move(names), 0);
}

std::vector<std::string> CardPolicy::KnownPowers(engine::World& world) {
    std::vector<std::string> names;
    for (const auto& [className, cardName] : ContentPowers(world)) {
        names.push_back(className);
        names.push_back(cardName);
    }
    return names;
}

std::string CardPolicy::UnknownPower(engine::World& world) const {
    const std::vector<std::string> known = KnownPowers(world);
    // The first unknown name ends the search, so the message reports one name at a time.
    for (const std::string& name : _names) {
        if (std::find(known.begin(), known.end(), name) != known.end()) {
            continue;
        }
        std::string list;
        for (const auto& [className, cardName] : ContentPowers(world)) {
            list += (list.empty() ? "" : ", ") + className + " (" + cardName + ")";
        }
        return "unknown power \"" + name + "\"; the content's powers are " + (list.empty() ? "none" : list);
    }
    return {};
}

int CardPolicy::Pick(const std::vector<game::PowerLoader*>& cards) {
    // Returning early on an empty offer also keeps the random pick from taking a remainder by
    // zero.
    if (cards.empty() || _kind == Kind::None) {
        return -1;
    }
    switch (_kind) {
    case Kind::First:
        return 0;
    case Kind::Random:
        return static_cast<int>(_random() % cards.size());
    case Kind::List:
        return PickListed(cards);
    case Kind::Bot:
        return PickAsBot(cards);
    case Kind::None:
        break;
    }
    return -1;
}

int CardPolicy::PickListed(const std::vector<game::PowerLoader*>& cards) const {
    // Names form the outer loop so that list order beats card order: with "FrostStep,FlameWave"
    // and the cards FlameWave, FrostStep, the answer is 1.
    for (const std::string& name : _names) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] != nullptr && Names(*cards[i], name)) {
                return static_cast<int>(i);
            }
        }
    }
    return 0;
}

int CardPolicy::PickAsBot(const std::vector<game::PowerLoader*>& cards) {
    // The strict comparison keeps the earlier card on a tie. A null entry is never ranked: it is
    // skipped, or replaced by the first real card if it was in front.
    int best = 0;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (cards[i] != nullptr && (cards[best] == nullptr || Rank(*cards[i]) < Rank(*cards[best]))) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace app
