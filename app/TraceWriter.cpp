#include "app/TraceWriter.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace app {

TraceWriter::TraceWriter(std::ostream& out) : _out(out) {
    engine::Trace::SetSink(
        [this](const std::string& event, const nlohmann::json& fields) { Write(event, fields); });
    engine::Log::SetEcho(false);
    engine::Log::Listeners().Add(this, [this](engine::LogLevel level, const std::string& message) {
        Write("log", {{"level", engine::ToString(level)}, {"message", message}});
    });
}

TraceWriter::~TraceWriter() {
    engine::Log::Listeners().Remove(this);
    engine::Log::SetEcho(true);
    engine::Trace::SetSink({});
}

void TraceWriter::Write(const std::string& event, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = engine::Time::frameCount();
    // Milliseconds are enough to read a trace; more digits only add float noise.
    line["time"] = std::round(engine::Time::time() * 1000.0) / 1000.0;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    _out << line.dump() << '\n';
}

} // namespace app
