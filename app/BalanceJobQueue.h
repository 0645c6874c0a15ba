#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "app/BalanceRun.h"

namespace app {

// The jobs of a balance run shared by its worker threads: a free worker takes the next job, so a
// long run never holds up the jobs behind it, and hands its result back for the main thread.
class BalanceJobQueue {
public:
    explicit BalanceJobQueue(std::size_t jobs) : _jobs(jobs) {}

    // The index of the next job nobody has taken, or none once all are taken.
    std::optional<std::size_t> Take();
    void HandIn(std::size_t job, BalanceResult result);
    // Waits for the next result handed in, in the order they come.
    std::pair<std::size_t, BalanceResult> NextResult();

private:
    const std::size_t _jobs;
    std::atomic<std::size_t> _next{0};
    std::mutex _guard;
    std::condition_variable _arrived;
    std::deque<std::pair<std::size_t, BalanceResult>> _results;
};

} // namespace app
