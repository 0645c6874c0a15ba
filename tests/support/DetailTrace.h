#pragma once

#include "engine/core/Trace.h"

namespace test {

// Turns the trace's detail level on for a test's scope, and off again even when the test fails.
struct DetailTrace {
    DetailTrace() { engine::Trace::SetDetail(true); }
    ~DetailTrace() { engine::Trace::SetDetail(false); }
    DetailTrace(const DetailTrace&) = delete;
    DetailTrace& operator=(const DetailTrace&) = delete;
};

} // namespace test
