#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test {

struct LogEntry {
    engine::LogLevel level;
    std::string message;
};

// Records every log line while alive, with the echo to standard error turned off.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line of `level` contains `text`.
    bool Contains(engine::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    std::size_t Count(engine::LogLevel level, std::string_view text) const;
    const std::vector<LogEntry>& Messages() const { return _entries; }

private:
    std::vector<LogEntry> _entries;
    bool _echoBefore;
};

} // namespace test
