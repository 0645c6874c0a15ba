#pragma once

#include <cstdint>

namespace engine {

// This build manages memory by ownership and has no collector to drive. The calls scenes make to
// schedule one are kept and counted (by each world for itself), so a schedule can be checked, and
// otherwise do nothing.
class MemoryCollector {
public:
    enum class Mode { Automatic, Manual };

    static Mode mode();
    static void SetMode(Mode mode);
    // A request for an incremental pass within `nanoseconds`; returns whether more work is left,
    // which is never the case here.
    static bool CollectIncremental(std::uint64_t nanoseconds);
    static std::int64_t requestCount();
    static std::uint64_t lastBudget();
    static void Reset();
};

} // namespace engine
