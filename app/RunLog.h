#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>

#include "engine/core/Log.h"

namespace app {

// The log of a run someone watches (play, the headless demo, screenshot): the terminal shows warnings
// and errors only, or every line when `verbose`; every line goes to slingdash.log in the data
// directory, which each run starts afresh. A line logged frame after frame is written once, then once
// with its count when something else is logged.
class RunLog {
public:
    RunLog(bool verbose, std::ostream& err);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Empty when the file could not be opened (the reason was said on `err`).
    const std::filesystem::path& path() const { return _path; }

    static constexpr const char* kFileName = "slingdash.log";

private:
    void Write(engine::LogLevel level, const std::string& message);
    void FlushRepeats();

    std::filesystem::path _path;
    std::ofstream _file;
    engine::LogLevel _previousEchoLevel;
    std::string _last;
    int _repeats = 0;
    std::int64_t _lastRepeatFrame = 0;
};

} // namespace app
