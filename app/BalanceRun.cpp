#include "app/BalanceRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string_view>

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

namespace app {

namespace {

constexpr float kStep = 1.0f / 60.0f;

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

nlohmann::json Counts(const std::map<std::string, long long>& counts) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : counts) {
        out[key] = value;
    }
    return out;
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

std::string BalanceChoice(const std::string& policy) {
    // The card policy reads "random" and "favour:POWER" as --choose does.
    return policy == "default" ? std::string() : policy;
}

SimulationOptions BalanceRunOptions(const BalanceSettings& settings, const BalanceJob& job) {
    SimulationOptions options;
    options.content = settings.content;
    options.autopilot = "play";
    options.seed = job.seed;
    options.choose = BalanceChoice(job.policy);
    options.level = settings.levelSet ? job.level : -1;
    options.frames = static_cast<int>(std::ceil(settings.timeLimit / kStep));
    return options;
}

BalanceResult PlayBalanceRun(const BalanceSettings& settings, const BalanceJob& job) {
    BalanceResult result;
    result.job = job;
    const SimulationOptions options = BalanceRunOptions(settings, job);
    std::ostringstream refusal;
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
    BalanceTally tally = BalanceTally::ForCurrentPlayer(result);
    engine::Trace::SetSink([&tally](const std::string& event, const nlohmann::json& fields) {
        tally.Event(event, fields, engine::Time::time());
    });
    for (int frame = 0; frame < options.frames && !tally.over(); ++frame) {
        session->Step(kStep);
    }
    engine::Trace::SetSink({});
    if (!tally.over()) {
        result.outcome = "timeout";
        result.seconds = engine::Time::time();
    }
    NotePowers(result);
    session.reset();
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
    if (std::unique_ptr<GameSession> session = GameSession::Load(options, refusal)) {
        found.levelSet = HasLevelSet(session->world());
        found.levels = LevelSetNames(session->world());
        for (const game::Power* power : session->world().assets().FindAll<game::Power>()) {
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
