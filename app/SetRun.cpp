/*
 * Plays a whole level set with the bot at a fixed step and sums it up as a list of tries. The game
 * is watched through its trace: a sink hands each event to a follower, which opens a try when a
 * level begins, adds to it as things happen and files it on a win, a loss or a timeout. The frame
 * loop steps the session, then lets the follower check the clock, until the follower says the run
 * is over or the frames run out. Trace sink and log echo are global state, so both are put back
 * before returning.
 */
#include "app/SetRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/flow/RunKeeper.h"
#include "game/player/PlayerController.h"
#include "game/powers/Power.h"

#include "app/BalanceRun.h"
#include "app/GameSession.h"
#include "app/LevelSetNames.h"

namespace app {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr int kEveryLevel = 1000000; // the bot taps Next and Try again for as long as the run goes

// Follows the run's trace: which level is being tried since when, and how each try ended.
class RunFollower {
public:
    // Options and result are held by reference, so both must outlive the follower.
    RunFollower(const SetRunOptions& options, SetRunResult& result, int levels)
        : _options(options), _result(result), _levels(levels) {}

    void Event(const std::string& event, const nlohmann::json& fields) {
        // With a run keeper only runLevel opens a try; levelLoaded is passed over, or one level
        // could begin twice.
        if (event == "runLevel" || (event == "levelLoaded" && game::RunKeeper::Instance() == nullptr)) {
            Begin(fields.value("index", 0)); // content without a run keeper: each level as it loads
        } else if (_trying && (event == "levelWin" || event == "levelFail")) {
            // The figures go in first, because End copies the try into the result.
            _try.figures = fields;
            End(event == "levelWin" ? "win" : "fail");
        } else if (event == "dash") {
            ++_try.dashes;
        } else if (event == "levelUp") {
            ++_try.levelUps;
        } else if (event == "damage") {
            NoteWound(fields);
        } else if (event == "runEnd" && fields.value("outcome", "") == "cleared") {
            _result.cleared = true;
            _over = true;
        }
    }

    // Called once a frame: a try that outlasts the limit ends the run.
    void Tick() {
        if (_trying && engine::Time::time() - _since > _options.timeLimit) {
            End("timeout");
        }
    }

    bool over() const { return _over; }

private:
    // Starts a clean try; one still open is dropped without being filed. The starting state is
    // stored only the first time a level is seen, so a retry does not replace it.
    void Begin(int level) {
        _level = level;
        _since = engine::Time::time();
        _trying = true;
        _try = {};
        _try.level = level;
        const game::RunKeeper* keeper = game::RunKeeper::Instance();
        if (keeper != nullptr && _result.starts.count(level) == 0) {
            _result.starts[level] = keeper->run();
        }
    }

    // Keeps the lowest share of health seen in this try. With a maximum of 120, a blow that leaves
    // 30 gives 0.25, and one that leaves -5 counts as 0. An event without a health field counts as
    // full health and changes nothing.
    void NoteWound(const nlohmann::json& fields) {
        const game::PlayerController* player = game::PlayerController::Instance();
        if (!_trying || player == nullptr || fields.value("target", "") != player->gameObject().name()) {
            return;
        }
        const double share =
            static_cast<double>(fields.value("health", player->maxHealth)) / std::max(1, player->maxHealth);
        _try.healthLow = std::min(_try.healthLow, std::max(0.0, share));
    }

    void End(const char* outcome) {
        // Cleared at once, so a second outcome event for the same try is ignored until a level
        // begins again.
        _trying = false;
        _try.outcome = outcome;
        _try.seconds = engine::Time::time() - _since;
        _result.tries.push_back(_try);
        const bool won = std::string(outcome) == "win";
        // Levels count from 0, so in a set of 5 the win at index 4 clears the run.
        if (won && _level + 1 >= _levels) {
            _result.cleared = true; // the last level of the set, whether or not a keeper says so
            _over = true;
        }
        // The try just filed is already counted: with maxTries 3 the third loss stops the run. A
        // timeout stops it whatever tries are left.
        if (!won && (std::string(outcome) == "timeout" || _result.TriesAt(_level) >= _options.maxTries)) {
            _result.stoppedAt = _level;
            _over = true;
        }
    }

    const SetRunOptions& _options;
    SetRunResult& _result;
    int _levels = 1;
    int _level = 0;
    double _since = 0.0;
    SetRunTry _try;
    bool _trying = false;
    bool _over = false;
};

void NoteEvolved(SetRunResult& result) {
    const game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    for (const auto& power : player->activePowers) {
        if (power && power->currentPowerState == game::PowerState::Evolution) {
            result.evolved.push_back(power->powerName);
        }
    }
}
} // namespace

bool SetRunResult::WonFirstTry(int level) const {
    // Tries are stored in the order they ended, so the first match is the first finished try at
    // that level.
    const auto first =
        std::find_if(tries.begin(), tries.end(), [level](const SetRunTry& t) { return t.level == level; });
    return first != tries.end() && first->outcome == "win";
}

int SetRunResult::TriesAt(int level) const {
    return static_cast<int>(
        std::count_if(tries.begin(), tries.end(), [level](const SetRunTry& t) { return t.level == level; }));
}

SetRunResult PlaySetRun(const SetRunOptions& options) {
    SetRunResult result;
    SimulationOptions run;
    run.content = options.content;
    run.overrides = options.overrides;
    run.autopilot = "play";
    run.seed = options.seed;
    run.choose = BalanceChoice(options.cardPolicy);
    run.levels = kEveryLevel;
    const bool echo = engine::Log::echo();
    // The old echo setting is restored on both ways out, the refused load included.
    engine::Log::SetEcho(false);
    engine::Screen::Reset(); // the screen a fresh sim plays on
    std::ostringstream refusal;
    std::unique_ptr<GameSession> session = GameSession::Load(run, refusal);
    if (!session) {
        engine::Log::SetEcho(echo);
        result.loaded = false;
        return result;
    }
    const int levels = std::max<int>(1, static_cast<int>(LevelSetNames(session->world()).size()));
    RunFollower follower(options, result, levels);
    // The sink refers to the local follower, so it is taken off before this function returns.
    engine::Trace::SetSink([&follower](const std::string& event, const nlohmann::json& fields) {
        follower.Event(event, fields);
    });
    // Each try within its limit, with time between tries for the panels.
    const double most = (options.timeLimit + 10.0) * levels * std::max(1, options.maxTries);
    // An upper bound in case the follower never ends the run: 5 levels, 3 tries and 300 s give 310
    // * 15 = 4650 s, or 279000 frames. A run cut off here keeps cleared false and stoppedAt at -1.
    const int frames = static_cast<int>(std::ceil(most / kStep));
    for (int frame = 0; frame < frames && !follower.over(); ++frame) {
        session->Step(kStep);
        follower.Tick();
    }
    engine::Trace::SetSink({});
    // Read while the session still stands, since the powers hang on its player.
    NoteEvolved(result);
    session.reset();
    engine::Log::SetEcho(echo);
    return result;
}

} // namespace app
