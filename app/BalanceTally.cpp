/*
 * Turns trace events into the figures of a BalanceResult owned by the caller, which must outlive
 * the tally. The first win, fail or retry event fixes the outcome and its time, and over() then
 * turns true; other events are still counted after that.
 */
#include "app/BalanceTally.h"

#include <algorithm>
#include <utility>

#include "game/player/PlayerController.h"

namespace app {

// At least 1, because Damage divides by it.
BalanceTally::BalanceTally(BalanceResult& result, std::string player, int maxHealth)
    : _result(result), _player(std::move(player)), _maxHealth(std::max(1, maxHealth)) {}

BalanceTally BalanceTally::ForCurrentPlayer(BalanceResult& result) {
    const game::PlayerController* player = game::PlayerController::Instance();
    return BalanceTally(result, player != nullptr ? player->gameObject().name() : "Player",
                        player != nullptr ? player->maxHealth : 100);
}

void BalanceTally::Event(const std::string& event, const nlohmann::json& fields, double time) {
    if (event == "damage") {
        Damage(fields);
    } else if (event == "death") {
        _result.kills += fields.value("target", "") != _player ? 1 : 0;
    } else if (event == "dash") {
        ++_result.dashes;
    } else if (event == "levelUp") {
        ++_result.levelUps;
    } else if (_result.outcome.empty() &&
               (event == "levelWin" || event == "levelFail" || event == "levelRetry")) {
        // A retry counts as a loss.
        _result.outcome = event == "levelWin" ? "win" : "fail";
        _result.seconds = time;
    }
}

void BalanceTally::Damage(const nlohmann::json& fields) {
    // A missing source, or one that is not a string, is counted under "unknown".
    const std::string source = fields.contains("source") && fields["source"].is_string()
                                   ? fields["source"].get<std::string>()
                                   : std::string("unknown");
    const long long amount = fields.value("amount", 0);
    if (fields.value("target", "") == _player) {
        _result.damageTaken[source] += amount;
        // Without a "health" field the share is 1 and the low stays put. Health of -10 out of 100
        // gives -0.1, which is held at 0.
        const double share = static_cast<double>(fields.value("health", _maxHealth)) / _maxHealth;
        _result.healthLow = std::min(_result.healthLow, std::max(0.0, share));
    } else {
        _result.damageDealt[source] += amount;
    }
}

} // namespace app
