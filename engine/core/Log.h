#pragma once

#include <string>
#include <string_view>

#include "engine/core/Hook.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// The engine log. Every line goes to the listeners; with echo on (the default) the lines at or
// above the echo level (by default all of them) are also written to standard error. Listeners and
// echo settings belong to the thread that sets them.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static Hook<LogLevel, const std::string&>& Listeners();
    static void SetEcho(bool on);
    static bool echo();
    // The least level echoed to standard error.
    static void SetEchoLevel(LogLevel minimum);
    static LogLevel echoLevel();
};

} // namespace engine
