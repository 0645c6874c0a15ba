/*
 * Plays one job as a game session in fixed steps and condenses the trace events it emits into a
 * BalanceResult. PlayBalanceRun loads the session, points the trace sink at a RunTally, steps
 * until the tally has an outcome or the frame budget is spent, and reads the player's powers
 * before the session is destroyed. The JSON functions carry a finished result across a process
 * boundary. Log echo, the screen, the trace sink and the clock are shared by the whole process, so
 * two runs must not overlap in it.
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

#include "app/GameSession.h"
#include "app/LevelSetNames.h"

namespace app {

namespace {

// Game seconds per frame. A limit of 300 s comes to 18000 steps, however long they take to
// compute.
constexpr float kStep = 1.0f / 60.0f;

// Follows the trace of a run and keeps its figures.
class RunTally {
public:
    // A maximum health of at least 1 keeps the division in Damage away from zero.
    RunTally(BalanceResult& result, std::string player, int maxHealth)
        : _result(result), _player(std::move(player)), _maxHealth(std::max(1, maxHealth)) {}

    // The first win, fail or retry settles the outcome and its time, and later ones are ignored; a
    // retry counts as a fail. Damage, deaths and the other counts still add up for the rest of the
    // step in which the level ended.
    void Event(const std::string& event, const nlohmann::json& fields) {
        if (event == "damage") {
            Damage(fields);
        } else if (event == "death") {
            // A death without a target reads as an empty name, which differs from the player's and
            // so counts as a kill.
            _result.kills += fields.value("target", "") != _player ? 1 : 0;
        } else if (event == "dash") {
            ++_result.dashes;
        } else if (event == "levelUp") {
            ++_result.levelUps;
        } else if (_result.outcome.empty() &&
                   (event == "levelWin" || event == "levelFail" || event == "levelRetry")) {
            _result.outcome = event == "levelWin" ? "win" : "fail";
            _result.seconds = engine::Time::time();
        }
    }

    bool over() const { return !_result.outcome.empty(); }

private:
    void Damage(const nlohmann::json& fields) {
        const std::string source = fields.contains("source") && fields["source"].is_string()
                                       ? fields["source"].get<std::string>()
                                       : std::string("unknown");
        const long long amount = fields.value("amount", 0);
        if (fields.value("target", "") == _player) {
            _result.damageTaken[source] += amount;
            // Health 30 of 120 gives a share of 0.25. An event without a health field reads as
            // full health and leaves the low as it was, and health below zero counts as 0.
            const double share = static_cast<double>(fields.value("health", _maxHealth)) / _maxHealth;
            _result.healthLow = std::min(_result.healthLow, std::max(0.0, share));
        } else {
            _result.damageDealt[source] += amount;
        }
    }

    // Written in place, so the caller's result must outlive the tally.
    BalanceResult& _result;
    std::string _player;
    int _maxHealth;
};

// Needs the session still alive, as it reads the live player. An evolved power is named in both
// lists.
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

// Starting from an object makes an empty map come out as {} and not as null.
nlohmann::json Counts(const std::map<std::string, long long>& counts) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : counts) {
        out[key] = value;
    }
    return out;
}

// A value that is not a number throws a json exception, which passes through FromJson to its
// caller.
std::map<std::string, long long> CountsFrom(const nlohmann::json& json) {
    std::map<std::string, long long> counts;
    for (const auto& [key, value] : json.items()) {
        counts[key] = value.get<long long>();
    }
    return counts;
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
            {"evolved", evolved}};
}

// The keys must match those of ToJson. A missing key or a wrong type throws, so a half-filled
// result is never returned.
BalanceResult BalanceResult::FromJson(const nlohmann::json& json) {
    BalanceResult r;
    r.job.level = json.at("level").get<int>();
    r.job.levelName = json.at("levelName").get<std::string>();
    r.job.policy = json.at("policy").get<std::string>();
    r.job.seed = json.at("seed").get<std::uint64_t>();
    r.outcome = json.at("outcome").get<std::string>();
    r.seconds = json.at("seconds").get<double>();
    r.healthLow = json.at("healthLow").get<double>();
    r.kills = json.at("kills").get<int>();
    r.dashes = json.at("dashes").get<int>();
    r.levelUps = json.at("levelUps").get<int>();
    r.damageDealt = CountsFrom(json.at("damageDealt"));
    r.damageTaken = CountsFrom(json.at("damageTaken"));
    r.powers = json.at("powers").get<std::vector<std::string>>();
    r.evolved = json.at("evolved").get<std::vector<std::string>>();
    return r;
}

BalanceResult PlayBalanceRun(const BalanceSettings& settings, const BalanceJob& job) {
    BalanceResult result;
    result.job = job;
    SimulationOptions options;
    options.content = settings.content;
    options.autopilot = "play";
    options.seed = job.seed;
    options.cardPolicy = job.policy;
    // The job's level index means something only with a level set; without one, -1 is passed
    // instead.
    options.level = settings.levelSet ? job.level : -1;
    std::ostringstream refusal;
    const bool echo = engine::Log::echo();
    // Silenced before loading, so that the messages of the load are not echoed either. The earlier
    // setting is put back on both ways out.
    engine::Log::SetEcho(false);
    engine::Screen::Reset(); // the screen a fresh sim plays on
    std::unique_ptr<GameSession> session = GameSession::Load(options, refusal);
    if (!session) {
        engine::Log::SetEcho(echo);
        result.outcome = "error";
        return result;
    }
    const game::PlayerController* player = game::PlayerController::Instance();
    RunTally tally(result, player != nullptr ? player->gameObject().name() : "Player",
                   player != nullptr ? player->maxHealth : 100);
    // Installed after the load, so events traced while loading are not counted. The sink refers to
    // a local tally and must be removed before this function returns.
    engine::Trace::SetSink(
        [&tally](const std::string& event, const nlohmann::json& fields) { tally.Event(event, fields); });
    const int frames = static_cast<int>(std::ceil(settings.timeLimit / kStep));
    for (int frame = 0; frame < frames && !tally.over(); ++frame) {
        session->Step(kStep);
    }
    // Removed before the session is torn down, so nothing traced then can alter the figures.
    engine::Trace::SetSink({});
    if (!tally.over()) {
        result.outcome = "timeout";
        result.seconds = engine::Time::time();
    }
    NotePowers(result);
    // Destroyed while echo is still off, which keeps its closing messages quiet too.
    session.reset();
    engine::Log::SetEcho(echo);
    return result;
}

// Loads a whole session just to look at its world, and steps it not once. When the load is
// refused, the empty defaults are returned.
BalanceContent ReadBalanceContent(const std::string& content) {
    SimulationOptions options;
    options.content = content;
    std::ostringstream refusal;
    const bool echo = engine::Log::echo();
    engine::Log::SetEcho(false);
    BalanceContent found;
    if (std::unique_ptr<GameSession> session = GameSession::Load(options, refusal)) {
        found.levelSet = HasLevelSet(session->world());
        found.levels = LevelSetNames(session->world());
        for (const game::Power* power : session->world().assets().FindAll<game::Power>()) {
            // Powers that share a name are listed once, at the place where the name was first met.
            if (std::find(found.powers.begin(), found.powers.end(), power->powerName) == found.powers.end()) {
                found.powers.push_back(power->powerName);
            }
        }
    }
    engine::Log::SetEcho(echo);
    return found;
}

} // namespace app
