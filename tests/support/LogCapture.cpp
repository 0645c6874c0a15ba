/*
 * Listens to the engine log from construction to destruction, keyed by its own address, and puts
 * the previous echo setting back at the end.
 */
#include "tests/support/LogCapture.h"

namespace test {

LogCapture::LogCapture() : _echoBefore(engine::Log::echo()) {
    engine::Log::SetEcho(false);
    engine::Log::Listeners().Add(this, [this](engine::LogLevel level, const std::string& message) {
        _entries.push_back({level, message});
    });
}

LogCapture::~LogCapture() {
    engine::Log::Listeners().Remove(this);
    engine::Log::SetEcho(_echoBefore);
}

// Counts lines, not occurrences; an empty text matches every line of the level.
std::size_t LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    std::size_t n = 0;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace test
