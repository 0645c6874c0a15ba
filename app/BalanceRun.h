#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/RunState.h"

#include "app/Simulation.h"

namespace app {

// One level played once, for the balance report; or, with `wholeRun`, the whole set played as one
// run by the bot (the build carried, a lost level tried again).
struct BalanceJob {
    int level = 0;         // index in the level set
    std::string levelName; // as the report shows it
    std::string policy = "default";
    std::uint64_t seed = 1;
    // Who plays: "bot" (the autopilot), "random" (random drags at the bot's pace) or "idle".
    std::string player = "bot";
    bool wholeRun = false;
    // Where in a run the level is met: the build held as it began. None: a fresh build.
    std::optional<game::RunState> start;
};

// What one run came to: its outcome and the figures the report draws.
struct BalanceResult {
    BalanceJob job;
    // "win", "fail" or "timeout" (neither within the time limit); "error" when it could not run.
    std::string outcome;
    double seconds = 0.0;   // game time to the outcome (or the limit)
    double healthLow = 1.0; // the player's lowest health, as a share of its maximum
    int kills = 0;          // enemies that died
    int dashes = 0;
    int levelUps = 0;
    // Damage the player dealt, by source ("dash", a power's name, "burn" ...), and took.
    std::map<std::string, long long> damageDealt;
    std::map<std::string, long long> damageTaken;
    // The powers held at the end, and those of them that had evolved.
    std::vector<std::string> powers;
    std::vector<std::string> evolved;
    // Why an "error" run could not be played.
    std::string error;

    // A whole run: whether it won every level, each level's first try, and what each level began
    // with (by level index), for the levels played from there by other players.
    bool runCleared = false;
    std::vector<BalanceResult> runLevels;
    std::map<int, game::RunState> runStarts;

    nlohmann::json ToJson() const;
};

struct BalanceSettings {
    std::string content = "content";
    double timeLimit = 300.0; // [Units: s of game time]
    // The content has a level set: a job's level is started as --level starts it.
    bool levelSet = false;
    // The set's level titles, to name the levels of a whole run.
    std::vector<std::string> levelNames;
};

// Plays `job` headless with the bot (its seed shapes the bot's slips and the game) until the level
// is won or lost or the time limit passes. A level job is the run `sim --autopilot --level L --seed S
// --choose C` plays, C the policy's choice (BalanceChoice), for as many frames as the limit holds.
BalanceResult PlayBalanceRun(const BalanceSettings& settings, const BalanceJob& job);
SimulationOptions BalanceRunOptions(const BalanceSettings& settings, const BalanceJob& job);
// The --choose that answers cards as a balance policy does: none for "default" (the bot's taste),
// else the policy itself ("random", "favour:POWER"), which the card policy reads as --choose does.
std::string BalanceChoice(const std::string& policy);

// What a balance run can be asked for: the levels of the content's set and the powers its cards
// can offer, by name. No levels when the content does not load.
struct BalanceContent {
    bool levelSet = false;
    std::vector<std::string> levels;
    std::vector<std::string> powers;     // card names ("Electric Bolt")
    std::vector<std::string> classNames; // the same powers' class names ("ElectricBolt")
};
BalanceContent ReadBalanceContent(const std::string& content);

} // namespace app
