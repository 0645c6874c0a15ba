/*
 * Shares jobs out through an atomic counter, so taking one needs no lock, and passes results back
 * through a mutex-guarded deque.
 */
#include "app/BalanceJobQueue.h"

namespace app {

std::optional<std::size_t> BalanceJobQueue::Take() {
    const std::size_t job = _next.fetch_add(1);
    if (job >= _jobs) {
        return std::nullopt;
    }
    return job;
}

void BalanceJobQueue::HandIn(std::size_t job, BalanceResult result) {
    {
        const std::lock_guard<std::mutex> lock(_guard);
        _results.emplace_back(job, std::move(result));
    }
    // Notified after the lock is gone, so the woken thread can take it at once.
    _arrived.notify_one();
}

std::pair<std::size_t, BalanceResult> BalanceJobQueue::NextResult() {
    std::unique_lock<std::mutex> lock(_guard);
    _arrived.wait(lock, [this] { return !_results.empty(); });
    std::pair<std::size_t, BalanceResult> next = std::move(_results.front());
    _results.pop_front();
    return next;
}

} // namespace app
