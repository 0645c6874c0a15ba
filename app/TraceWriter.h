#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

namespace app {

// Writes game events as JSON lines: {"frame": F, "time": T, "event": name, ...fields}.
// While alive it is the trace sink and turns the log into "log" events. After every level end it
// adds a "worldDigest" of the current world, so that two runs can be compared on state.
class TraceWriter {
public:
    // `quiet` stops the log from echoing to the terminal (the trace carries it instead).
    explicit TraceWriter(std::ostream& out, bool quiet = true);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Write(const std::string& event, const nlohmann::json& fields);
    // Also hands every written line (without its newline) to `observer`, as a replay records it.
    void SetLineObserver(std::function<void(const std::string&)> observer) {
        _observer = std::move(observer);
    }

private:
    void WriteLog(engine::LogLevel level, const std::string& message);
    void FlushRepeats();
    void WriteLine(std::int64_t frame, double time, const std::string& event, const nlohmann::json& fields);

    std::ostream& _out;
    bool _quiet = true;
    std::function<void(const std::string&)> _observer;
    std::string _lastLog;
    std::string _lastLevel;
    std::string _lastMessage;
    int _repeats = 0;
    std::int64_t _repeatFrame = 0;
    double _repeatTime = 0.0;
};

} // namespace app
