/*
 * Plays one balance job and turns it into one result, and reads from the content what jobs can be
 * asked for. A level job becomes simulation options, which load a session; a trace sink passes the
 * session's events to a BalanceTally that writes straight into the result, and frames are stepped
 * until an outcome or the limit. A whole run goes to PlaySetRun instead, and its tries are folded
 * into one result holding nested level results. Log echo and the trace sink are set through static
 * calls, so they are put back once a level has been played.
 */
#include "app/BalanceRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"

#include "app/BalanceTally.h"
#include "app/GameSession.h"
#include "app/LevelSetNames.h"
#include "app/SetRun.h"

namespace app {

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Reads the live player, so it must run before the session is released. An evolved power is listed
// in both `powers` and `evolved`; with no player both stay as they were.
void NotePowers(BalanceResult& result) {
    const game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    for (const auto& power : player->activePowers) {
        result.powers.push_back(power->powerName);
        if (power->currentPowerState == game::PowerState::Evolution) {
            result.evolved.push_back(power->powerName);
        }
    }
}

// Declared ahead because Starts calls it before its definition.
nlohmann::json StateJson(const game::RunState& run);

// Recursive with BalanceResult::ToJson, which calls this for its own `runLevels`. The nesting ends
// after one step, since LevelOfRun leaves that list empty.
nlohmann::json Levels(const std::vector<BalanceResult>& levels) {
    nlohmann::json out = nlohmann::json::array();
    for (const BalanceResult& level : levels) {
        out.push_back(level.ToJson());
    }
    return out;
}

// The map's key is not written: a reader learns the level from the "level" field inside each
// state. Entries come out in ascending key order.
nlohmann::json Starts(const std::map<int, game::RunState>& starts) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [level, state] : starts) {
        out.push_back(StateJson(state));
    }
    return out;
}

// Starting from an object makes an empty map come out as {} and not as null.
nlohmann::json Counts(const std::map<std::string, long long>& counts) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : counts) {
        out[key] = value;
    }
    return out;
}

// The "build" and "figures" arrays, and each [name, picks] pair, carry no keys, so their order is
// the format: moving a value changes what readers get.
nlohmann::json StateJson(const game::RunState& run) {
    nlohmann::json powers = nlohmann::json::array();
    for (const auto& held : run.build.powers) {
        powers.push_back({held.name, held.picks});
    }
    const game::RunFigures& f = run.figures;
    return {{"level", run.levelIndex},
            {"build", {run.build.dashCount, run.build.level, run.build.xp, run.build.xpToLevelUp}},
            {"powers", powers},
            {"figures", {f.levelsWon, f.kills, f.seconds, f.dealt, f.taken, f.xp}}};
}

// The reverse of Counts, but tolerant: anything other than an object gives an empty map, and a
// value that is no number keeps its key with 0.
std::map<std::string, long long> CountsOf(const nlohmann::json& counts) {
    std::map<std::string, long long> out;
    if (counts.is_object()) {
        for (const auto& [key, value] : counts.items()) {
            out[key] = value.is_number() ? value.get<long long>() : 0;
        }
    }
    return out;
}

// A level's first try within a whole run, as the report counts a level run.
BalanceResult LevelOfRun(const BalanceSettings& settings, const BalanceJob& job, const SetRunTry& first) {
    BalanceResult r;
    r.job = job;
    // The copied job keeps the run's seed and policy; clearing the flag makes this entry count as
    // a level run.
    r.job.wholeRun = false;
    r.job.level = first.level;
    // An index outside the known titles gets a number counted from one: index 4 with no titles
    // becomes "level 5".
    r.job.levelName = first.level >= 0 && first.level < static_cast<int>(settings.levelNames.size())
                          ? settings.levelNames[static_cast<std::size_t>(first.level)]
                          : "level " + std::to_string(first.level + 1);
    r.outcome = first.outcome;
    r.seconds = first.seconds;
    r.healthLow = first.healthLow;
    r.dashes = first.dashes;
    r.levelUps = first.levelUps;
    r.kills = first.figures.value("kills", 0);
    r.damageDealt = CountsOf(first.figures.value("dealt", nlohmann::json::object()));
    r.damageTaken = CountsOf(first.figures.value("taken", nlohmann::json::object()));
    for (const auto& power : first.figures.value("powers", nlohmann::json::array())) {
        r.powers.push_back(power.value("power", ""));
        if (power.value("state", "") == "Evolution") {
            r.evolved.push_back(power.value("power", ""));
        }
    }
    return r;
}

// Only the job's seed and policy shape the run; its level, player and start are not read here.
// Kills, dashes and damage stay at their defaults on the run itself and are found in `runLevels`.
BalanceResult PlayWholeRun(const BalanceSettings& settings, const BalanceJob& job) {
    SetRunOptions options;
    options.content = settings.content;
    options.seed = job.seed;
    options.cardPolicy = job.policy;
    options.timeLimit = settings.timeLimit;
    const SetRunResult run = PlaySetRun(options);
    BalanceResult result;
    result.job = job;
    if (!run.loaded) {
        result.outcome = "error";
        result.error = "the content does not load";
        return result;
    }
    result.runCleared = run.cleared;
    result.outcome = run.cleared ? "win" : "fail";
    result.evolved = run.evolved;
    result.runStarts = run.starts;
    // Game time adds up over all tries, repeated ones included, unlike `runLevels` below.
    for (const SetRunTry& t : run.tries) {
        result.seconds += t.seconds;
    }
    for (std::size_t i = 0; i < run.tries.size(); ++i) {
        const SetRunTry& t = run.tries[i];
        // A try is a level's first when no earlier try has the same level. Tries at levels 0, 0, 1
        // keep the first and the third.
        const bool first = std::none_of(run.tries.begin(), run.tries.begin() + static_cast<std::ptrdiff_t>(i),
                                        [&t](const SetRunTry& before) { return before.level == t.level; });
        if (first) {
            result.runLevels.push_back(LevelOfRun(settings, job, t));
        }
    }
    return result;
}

} // namespace

nlohmann::json BalanceResult::ToJson() const {
    return {{"level", job.level},
            {"levelName", job.levelName},
            {"policy", job.policy},
            {"seed", job.seed},
            {"outcome", outcome},
            {"seconds", seconds},
            {"healthLow", healthLow},
            {"kills", kills},
            {"dashes", dashes},
            {"levelUps", levelUps},
            {"damageDealt", Counts(damageDealt)},
            {"damageTaken", Counts(damageTaken)},
            {"powers", powers},
            {"evolved", evolved},
            {"player", job.player},
            {"wholeRun", job.wholeRun},
            {"runCleared", runCleared},
            {"runLevels", Levels(runLevels)},
            {"runStarts", Starts(runStarts)}};
}

std::string BalanceChoice(const std::string& policy) {
    // The card policy reads "random" and "favour:POWER" as --choose does.
    return policy == "default" ? std::string() : policy;
}

SimulationOptions BalanceRunOptions(const BalanceSettings& settings, const BalanceJob& job) {
    SimulationOptions options;
    options.content = settings.content;
    // Only "bot" needs translating; other player names are passed on as autopilot modes unchanged.
    options.autopilot = job.player == "bot" ? "play" : job.player;
    options.seed = job.seed;
    options.choose = BalanceChoice(job.policy);
    // Without a level set there is no index to start at, so -1 is passed and the job's start is
    // ignored too.
    options.level = settings.levelSet ? job.level : -1;
    if (settings.levelSet && job.start) {
        options.startRun = job.start;
    }
    // Rounded up so that a part of a step still gets a frame: 300 s at 60 steps a second gives
    // 18000 frames.
    options.frames = static_cast<int>(std::ceil(settings.timeLimit / kStep));
    return options;
}

BalanceResult PlayBalanceRun(const BalanceSettings& settings, const BalanceJob& job) {
    if (job.wholeRun) {
        return PlayWholeRun(settings, job);
    }
    BalanceResult result;
    result.job = job;
    const SimulationOptions options = BalanceRunOptions(settings, job);
    std::ostringstream refusal;
    // The caller's echo setting is kept so that both the failed load and the normal end can
    // restore it.
    const bool echo = engine::Log::echo();
    engine::Log::SetEcho(false);
    engine::Screen::Reset(); // the screen a fresh sim plays on
    std::unique_ptr<GameSession> session = GameSession::Load(options, refusal);
    if (!session) {
        engine::Log::SetEcho(echo);
        result.outcome = "error";
        result.error = refusal.str();
        return result;
    }
    // Made after the load, so that the player's name and maximum health can be taken from the
    // loaded world. It writes into `result` by reference.
    BalanceTally tally = BalanceTally::ForCurrentPlayer(result);
    engine::Trace::SetSink([&tally](const std::string& event, const nlohmann::json& fields) {
        tally.Event(event, fields, engine::Time::time());
    });
    // The outcome is checked before each frame, so play stops after the step in which it was
    // reported.
    for (int frame = 0; frame < options.frames && !tally.over(); ++frame) {
        session->Step(kStep);
    }
    // The sink holds a reference to the local `tally`, so it must be removed before this function
    // returns.
    engine::Trace::SetSink({});
    // An outcome still empty here means the frames ran out; the tally sets `seconds` only with an
    // outcome, so the time is taken now.
    if (!tally.over()) {
        result.outcome = "timeout";
        result.seconds = engine::Time::time();
    }
    NotePowers(result);
    session.reset();
    // Restored after the session is gone, so that logging during its teardown is not echoed
    // either.
    engine::Log::SetEcho(echo);
    return result;
}

BalanceContent ReadBalanceContent(const std::string& content) {
    SimulationOptions options;
    options.content = content;
    std::ostringstream refusal;
    const bool echo = engine::Log::echo();
    engine::Log::SetEcho(false);
    BalanceContent found;
    // A failed load skips the block and returns the empty defaults; the text in `refusal` is not
    // passed on.
    if (std::unique_ptr<GameSession> session = GameSession::Load(options, refusal)) {
        found.levelSet = HasLevelSet(session->world());
        found.levels = LevelSetNames(session->world());
        for (const game::Power* power : session->world().assets().FindAll<game::Power>()) {
            // Power assets sharing a name give one entry, the first found. Both lists grow
            // together, so the same index names the same power in each.
            if (std::find(found.powers.begin(), found.powers.end(), power->powerName) == found.powers.end()) {
                found.powers.push_back(power->powerName);
                found.classNames.push_back(game::PowerCatalogue::ClassName(*power));
            }
        }
    }
    engine::Log::SetEcho(echo);
    return found;
}

} // namespace app
