#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

// Plays the jobs in `workers` processes of their own (the game's clock, random source and static
// hooks are process-wide, so one process is one world) and gathers the results in the jobs' order.
// `progress` is called in this process after each result comes in. A job whose worker died comes
// back with the outcome "error".
std::vector<BalanceResult>
RunBalanceJobs(const BalanceSettings& settings, const std::vector<BalanceJob>& jobs, int workers,
               const std::function<void(std::size_t done, std::size_t total)>& progress);

} // namespace app
