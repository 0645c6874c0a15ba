#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

// What a worker does with one job; PlayBalanceRun unless a test stands in.
using BalancePlay = std::function<BalanceResult(const BalanceSettings&, const BalanceJob&)>;

// Plays the jobs on `workers` threads of this process, each run a world of its own, the workers
// taking jobs from one shared queue, and gathers the results in the jobs' order. `progress` is
// called on this thread after each result comes in. A job that could not be played comes back
// with the outcome "error" and the reason in `error`. The registries are sealed while the workers
// run.
std::vector<BalanceResult>
RunBalanceJobs(const BalanceSettings& settings, const std::vector<BalanceJob>& jobs, int workers,
               const std::function<void(std::size_t done, std::size_t total)>& progress,
               const BalancePlay& play = PlayBalanceRun);

} // namespace app
