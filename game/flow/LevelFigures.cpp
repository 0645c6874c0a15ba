/*
 * Tallies one attempt at a level and folds it into the totals of a run. CountHit adds each hit to
 * a map under its dealer's name and, on a death, either counts a kill or records the cause; damage
 * totals are summed from those maps on demand. After copies the run's totals and adds a level to
 * the copy, leaving both inputs as they were, and Beats ranks two runs. Integer sums are held at
 * INT_MAX rather than left to overflow.
 */
#include "game/flow/LevelFigures.h"

#include <cctype>
#include <climits>
#include <cmath>

namespace game {

namespace {
std::string WithArticle(const std::string& name) {
    const bool vowel = !name.empty() && std::string("AEIOUaeiou").find(name.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

// The player's own blows are named after the power; the dash is the player's own.
std::string DealerOfBlow(const std::string& source, const std::string& by) {
    if (!by.empty()) {
        return by;
    }
    if (source == "dash") {
        return "Dash";
    }
    // Any other source gets a capital first letter: "fire" becomes "Fire". The cast to unsigned
    // char matters because std::toupper is undefined for negative char values.
    std::string name = source;
    if (!name.empty()) {
        name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    }
    return name;
}

int Sum(const std::map<std::string, int>& counts) {
    long long total = 0;
    for (const auto& [name, amount] : counts) {
        total += amount;
    }
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

// `b` is a long long, so the addition is done in 64 bits: INT_MAX plus 1 gives INT_MAX. There is
// no lower limit.
int Plus(int a, long long b) {
    return static_cast<int>(std::min<long long>(INT_MAX, a + b));
}
} // namespace

void LevelFigures::CountHit(bool onPlayer, const std::string& source, const std::string& by, int amount,
                            bool died) {
    std::map<std::string, int>& counts = onPlayer ? taken : dealt;
    // A dealer seen for the first time gets an entry starting at 0.
    int& total = counts[DealerOfBlow(source, by)];
    total = Plus(total, amount);
    if (!died) {
        return;
    }
    if (onPlayer) {
        killedBy = CauseOfDeath(source, by);
    } else {
        ++kills;
    }
}

std::string LevelFigures::CauseOfDeath(const std::string& source, const std::string& by) {
    if (by.empty()) {
        return "Killed by " + DealerOfBlow(source, by);
    }
    if (source == "bullet") {
        return "Shot by " + WithArticle(by);
    }
    if (source == "melee") {
        return "Struck down by " + WithArticle(by);
    }
    return "Killed by " + WithArticle(by);
}

int LevelFigures::DealtTotal() const {
    return Sum(dealt);
}

int LevelFigures::TakenTotal() const {
    return Sum(taken);
}

nlohmann::json LevelFigures::ToJson() const {
    nlohmann::json fields{{"kills", kills},
                          {"seconds", std::round(seconds * 10.0) / 10.0},
                          {"dealt", dealt},
                          {"taken", taken},
                          {"xp", xp}};
    if (!killedBy.empty()) {
        fields["killedBy"] = killedBy;
    }
    return fields;
}

RunFigures RunFigures::After(const LevelFigures& level, bool won) const {
    RunFigures run = *this;
    run.levelsWon = Plus(levelsWon, won ? 1 : 0);
    run.kills = Plus(kills, level.kills);
    // Each level is rounded on its own, so two levels of 10.4 s add 20, not 21.
    run.seconds = Plus(seconds, std::llround(level.seconds));
    run.dealt = Plus(dealt, level.DealtTotal());
    run.taken = Plus(taken, level.TakenTotal());
    run.xp = Plus(xp, level.xp);
    return run;
}

// A tie on both counts is not a win, so an equal run does not replace the best one.
bool RunFigures::Beats(const RunFigures& other) const {
    if (levelsWon != other.levelsWon) {
        return levelsWon > other.levelsWon;
    }
    return kills > other.kills;
}

nlohmann::json RunFigures::ToJson() const {
    return {{"levels", levelsWon}, {"kills", kills}, {"seconds", seconds},
            {"dealt", dealt},      {"taken", taken}, {"xp", xp}};
}

} // namespace game
