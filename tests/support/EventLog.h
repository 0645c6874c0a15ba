/*
 * Keeps a test's trace in memory by installing itself as the trace sink, then answers queries by
 * event name from the stored list, oldest first.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace test {

struct Event {
    int frame;
    std::string name;
    nlohmann::json fields;
};

// Records every trace event with the frame it came in, while alive.
class EventLog {
public:
    EventLog() {
        engine::Trace::SetSink([this](const std::string& name, const nlohmann::json& fields) {
            events.push_back({frame, name, fields});
        });
    }
    // Leaves no sink behind rather than restoring an earlier one, so logs must not overlap.
    ~EventLog() { engine::Trace::SetSink({}); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }
    bool Has(const std::string& name) const { return !Named(name).empty(); }

    // Set by the test; events recorded before it is set carry 0.
    int frame = 0;
    std::vector<Event> events;
};

} // namespace test
