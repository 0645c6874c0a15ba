/*
 * Records each request and the latest budget in static state, which Reset returns to its starting
 * values.
 */
#include "engine/core/MemoryCollector.h"

namespace engine {

bool MemoryCollector::CollectIncremental(std::uint64_t nanoseconds) {
    ++_requests;
    _lastBudget = nanoseconds;
    return false;
}

void MemoryCollector::Reset() {
    _mode = Mode::Automatic;
    _requests = 0;
    _lastBudget = 0;
}

} // namespace engine
