#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

namespace app {

// Writes game events as JSON lines: {"frame": F, "time": T, "event": name, ...fields}.
// While alive it is the trace sink and turns the log into "log" events.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Write(const std::string& event, const nlohmann::json& fields);

private:
    void WriteLog(engine::LogLevel level, const std::string& message);
    void FlushRepeats();
    void WriteLine(std::int64_t frame, double time, const std::string& event, const nlohmann::json& fields);

    std::ostream& _out;
    std::string _lastLog;
    std::string _lastLevel;
    std::string _lastMessage;
    int _repeats = 0;
    std::int64_t _repeatFrame = 0;
    double _repeatTime = 0.0;
};

} // namespace app
