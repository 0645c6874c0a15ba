#include "app/BalanceWorkers.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "engine/registry/RegistrySeal.h"
#include "game/GameTypes.h"

#include "app/BalanceJobQueue.h"

namespace app {

namespace {

// A run that throws is a failed job, not a failed command: the other jobs go on.
BalanceResult PlayGuarded(const BalancePlay& play, const BalanceSettings& settings, const BalanceJob& job) {
    BalanceResult failed;
    failed.job = job;
    failed.outcome = "error";
    try {
        return play(settings, job);
    } catch (const std::exception& e) {
        failed.error = e.what();
    } catch (...) {
        failed.error = "an unknown failure";
    }
    return failed;
}

void Work(BalanceJobQueue& queue, const BalanceSettings& settings, const std::vector<BalanceJob>& jobs,
          const BalancePlay& play) {
    while (const std::optional<std::size_t> job = queue.Take()) {
        queue.HandIn(*job, PlayGuarded(play, settings, jobs[*job]));
    }
}

std::vector<std::thread> Spawn(std::size_t count, BalanceJobQueue& queue, const BalanceSettings& settings,
                               const std::vector<BalanceJob>& jobs, const BalancePlay& play) {
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (std::size_t w = 0; w < count; ++w) {
        try {
            workers.emplace_back(Work, std::ref(queue), std::cref(settings), std::cref(jobs),
                                 std::cref(play));
        } catch (const std::system_error&) {
            break; // fewer workers share the queue; with none, this thread plays
        }
    }
    return workers;
}

// Every result, in the jobs' order, as the workers hand them in.
std::vector<BalanceResult> Collect(BalanceJobQueue& queue, std::size_t total,
                                   const std::function<void(std::size_t, std::size_t)>& progress) {
    std::vector<BalanceResult> results(total);
    for (std::size_t done = 1; done <= total; ++done) {
        auto [job, result] = queue.NextResult();
        results[job] = std::move(result);
        progress(done, total);
    }
    return results;
}

} // namespace

std::vector<BalanceResult> RunBalanceJobs(const BalanceSettings& settings,
                                          const std::vector<BalanceJob>& jobs, int workers,
                                          const std::function<void(std::size_t, std::size_t)>& progress,
                                          const BalancePlay& play) {
    if (jobs.empty()) {
        return {};
    }
    const std::size_t count =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1, jobs.size());
    // Before the first thread: the registries are read by every worker at once from here on.
    game::RegisterGameTypes();
    const engine::RegistrySeal seal;
    BalanceJobQueue queue(jobs.size());
    std::vector<std::thread> pool = Spawn(count, queue, settings, jobs, play);
    if (pool.empty()) {
        Work(queue, settings, jobs, play);
    }
    std::vector<BalanceResult> results = Collect(queue, jobs.size(), progress);
    for (std::thread& worker : pool) {
        worker.join();
    }
    return results;
}

} // namespace app
