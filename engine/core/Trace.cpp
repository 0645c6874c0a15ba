/*
 * Holds the process-wide sink and detail flag in function-local statics, which are ready even for
 * callers during static initialization.
 */
#include "engine/core/Trace.h"

namespace engine {

Trace::Sink& Trace::sink() {
    static Sink s;
    return s;
}

bool& Trace::detail() {
    static bool on = false;
    return on;
}

void Trace::Emit(const std::string& event, const nlohmann::json& fields) {
    if (const Sink& s = sink()) {
        s(event, fields);
    }
}

void Trace::SetSink(Sink s) {
    sink() = std::move(s);
}

} // namespace engine
