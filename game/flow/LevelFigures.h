#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The figures of one attempt at a level, for its end panel and the trace: how long it was played,
// what died, the damage dealt by each power (the dash counts as one) and taken from each kind of
// enemy, the XP gathered, and what killed the player.
struct LevelFigures {
    double seconds = 0.0; // of play, choices and pauses left out
    int kills = 0;
    int xp = 0;
    std::map<std::string, int> dealt; // by what dealt it: "Dash", a power's name
    std::map<std::string, int> taken; // by who dealt it: "Ranged Enemy"
    std::string killedBy;             // "Shot by a Ranged Enemy"; empty while the player lives

    // One hit. `source` and `by` are the damage's scope (DamageSource); `onPlayer` tells the
    // player's wounds from the player's blows.
    void CountHit(bool onPlayer, const std::string& source, const std::string& by, int amount, bool died);

    int DealtTotal() const;
    int TakenTotal() const;
    nlohmann::json ToJson() const;

    // What the lose panel says killed the player: "Shot by a Ranged Enemy".
    static std::string CauseOfDeath(const std::string& source, const std::string& by);
};

// The figures of a run: the levels won and the sums of the levels' figures, kept as whole numbers
// so the store can hold them.
struct RunFigures {
    int levelsWon = 0;
    int kills = 0;
    int seconds = 0;
    int dealt = 0;
    int taken = 0;
    int xp = 0;

    // The run as it stands after an attempt that started at these figures.
    RunFigures After(const LevelFigures& level, bool won) const;
    // Further (more levels won), or as far with more kills.
    bool Beats(const RunFigures& other) const;
    bool operator==(const RunFigures&) const = default;
    nlohmann::json ToJson() const;
};

} // namespace game
