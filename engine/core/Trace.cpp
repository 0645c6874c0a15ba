#include "engine/core/Trace.h"

namespace engine {

// Per thread: each thread traces the worlds it runs to a sink of its own.
Trace::Sink& Trace::sink() {
    thread_local Sink s;
    return s;
}

bool& Trace::detail() {
    thread_local bool on = false;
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
