/*
 * Records what callers ask of a memory collector in one Schedule held through a WorldValue, and
 * reads it back; no memory is touched.
 */
#include "engine/core/MemoryCollector.h"

#include "engine/core/WorldValue.h"

namespace engine {

namespace {
struct Schedule {
    MemoryCollector::Mode mode = MemoryCollector::Mode::Automatic;
    std::int64_t requests = 0;
    std::uint64_t lastBudget = 0;
};

WorldValue<Schedule> schedule;
} // namespace

MemoryCollector::Mode MemoryCollector::mode() {
    return schedule->mode;
}

void MemoryCollector::SetMode(Mode mode) {
    schedule->mode = mode;
}

bool MemoryCollector::CollectIncremental(std::uint64_t nanoseconds) {
    ++schedule->requests;
    // Only the latest budget is kept, while requests add up.
    schedule->lastBudget = nanoseconds;
    return false;
}

std::int64_t MemoryCollector::requestCount() {
    return schedule->requests;
}

std::uint64_t MemoryCollector::lastBudget() {
    return schedule->lastBudget;
}

void MemoryCollector::Reset() {
    // Also returns the mode to Automatic, not just the counters to zero.
    schedule = Schedule{};
}

} // namespace engine
