#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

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
    std::ostream& _out;
};

} // namespace app
