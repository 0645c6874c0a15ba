/*
 * Sets how much of the log is echoed and, while the object lives, listens to the engine's log and
 * writes its lines to a file. Each line is compared with the one before it; equal ones are only
 * counted, and the count is written when a different line arrives or the object is destroyed. If
 * the file cannot be opened no listener is added, but the echo level still applies.
 */
#include "app/RunLog.h"

#include <ostream>
#include <system_error>

#include "engine/core/DataDirectory.h"
#include "engine/core/Time.h"

namespace app {

// The old echo level is read before the body changes it, so the destructor can put it back.
RunLog::RunLog(bool verbose, std::ostream& err) : _previousEchoLevel(engine::Log::echoLevel()) {
    engine::Log::SetEchoLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::filesystem::path folder = engine::DataDirectory();
    if (folder.empty()) {
        err << "slingdash: no data directory (neither XDG_DATA_HOME nor HOME is set); the log is not kept\n";
        return;
    }
    std::error_code error;
    // The error is not checked here: a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / kFileName;
    _file.open(file, std::ios::out | std::ios::trunc);
    if (!_file) {
        err << "slingdash: cannot write the log to " << file.string() << "; the log is not kept\n";
        return;
    }
    _path = file;
    engine::Log::Listeners().Add(
        this, [this](engine::LogLevel level, const std::string& message) { Write(level, message); });
}

RunLog::~RunLog() {
    // Listening stops before the last count is written, so no line can arrive while the log
    // closes.
    engine::Log::Listeners().Remove(this);
    FlushRepeats();
    engine::Log::SetEchoLevel(_previousEchoLevel);
}

void RunLog::Write(engine::LogLevel level, const std::string& message) {
    // The frame number is left out of the compared text; with it, the same message on two frames
    // would never match.
    std::string line = std::string("[") + engine::ToString(level) + "] " + message;
    if (line == _last) {
        ++_repeats;
        _lastRepeatFrame = engine::Time::frameCount();
        return;
    }
    // Must run before `_last` is replaced, as the count belongs to the old line. A line logged on
    // frames 10 to 14 is written for frame 10, then once for frame 14 as repeated 4 times.
    FlushRepeats();
    _file << "frame " << engine::Time::frameCount() << ' ' << line << '\n';
    // Warnings and errors reach the disk at once, so a crash right after them still leaves them.
    if (level != engine::LogLevel::Info) {
        _file.flush();
    }
    _last = std::move(line);
}

void RunLog::FlushRepeats() {
    if (_repeats > 0) {
        _file << "frame " << _lastRepeatFrame << ' ' << _last << " (repeated " << _repeats << " times)\n";
        _file.flush();
    }
    _repeats = 0;
}

} // namespace app
