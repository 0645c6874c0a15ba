#pragma once

#include <cstdint>

namespace engine {

// This build manages memory by ownership and has no collector to drive. The calls scenes make to
// schedule one are kept and counted, so a schedule can be checked, and otherwise do nothing.
class MemoryCollector {
public:
    enum class Mode { Automatic, Manual };

    static Mode mode() { return _mode; }
    static void SetMode(Mode mode) { _mode = mode; }
    // A request for an incremental pass within `nanoseconds`; returns whether more work is left,
    // which is never the case here.
    static bool CollectIncremental(std::uint64_t nanoseconds);
    static std::int64_t requestCount() { return _requests; }
    static std::uint64_t lastBudget() { return _lastBudget; }
    static void Reset();

private:
    static inline Mode _mode = Mode::Automatic;
    static inline std::int64_t _requests = 0;
    static inline std::uint64_t _lastBudget = 0;
};

} // namespace engine
