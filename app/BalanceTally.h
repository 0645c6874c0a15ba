#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/BalanceRun.h"

namespace app {

// Follows the trace of one run and keeps the figures of its result: the outcome and its time,
// kills, dashes, level-ups, and damage dealt and taken by source. The same events give the same
// figures whether they come from a balance worker or from a sim trace.
class BalanceTally {
public:
    BalanceTally(BalanceResult& result, std::string player, int maxHealth);
    // For the current world's player; before the level has made one, for "Player" of 100 health.
    static BalanceTally ForCurrentPlayer(BalanceResult& result);

    // One event of the run, at `time` seconds of game time.
    void Event(const std::string& event, const nlohmann::json& fields, double time);
    bool over() const { return !_result.outcome.empty(); }

private:
    void Damage(const nlohmann::json& fields);

    BalanceResult& _result;
    std::string _player;
    int _maxHealth;
};

} // namespace app
