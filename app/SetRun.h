#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/RunState.h"

namespace app {

// One full run of the level set, played headless by the bot as a player meets it: the build carried
// from level to level, "Try again" after a loss (with what the player held as the level began).
struct SetRunOptions {
    std::string content = "content";
    std::vector<std::string> overrides;
    std::uint64_t seed = 1;
    std::string cardPolicy = "default";
    int maxTries = 3;         // tries at one level before the run is given up
    double timeLimit = 300.0; // [Units: s of game time] per try
};

struct SetRunTry {
    int level = 0;       // index in the set
    std::string outcome; // "win", "fail" or "timeout"
    double seconds = 0.0;
    // The outcome event's figures (kills, dealt, taken, powers ...), and what the trace counted.
    nlohmann::json figures = nlohmann::json::object();
    int dashes = 0;
    int levelUps = 0;
    double healthLow = 1.0; // the player's lowest health, as a share of its maximum
};

struct SetRunResult {
    std::vector<SetRunTry> tries;
    // Every level of the set won, in order.
    bool cleared = false;
    // The powers that had evolved when the run ended, by name.
    std::vector<std::string> evolved;
    // The level the run stopped at when it was not cleared (tries used up, or a timeout).
    int stoppedAt = -1;
    bool loaded = true; // false: the content did not load
    // What the run held as each level began for the first time, by level index: where a balance
    // run of one level starts from.
    std::map<int, game::RunState> starts;

    // Whether the first try at `level` was won; false when the run never reached it.
    bool WonFirstTry(int level) const;
    int TriesAt(int level) const;
};

SetRunResult PlaySetRun(const SetRunOptions& options);

} // namespace app
