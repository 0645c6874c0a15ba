/*
 * Sends each log line to standard error, if echo is on and the level is high enough, and then to
 * the calling thread's listeners. The echo settings do not affect what listeners receive.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// Per thread, as the listeners: a run on a thread of its own quiets or captures its own lines.
bool& echoFlag() {
    thread_local bool value = true;
    return value;
}

LogLevel& echoMinimum() {
    thread_local LogLevel value = LogLevel::Info;
    return value;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

Hook<LogLevel, const std::string&>& Log::Listeners() {
    thread_local Hook<LogLevel, const std::string&> hook;
    return hook;
}

void Log::SetEcho(bool value) {
    echoFlag() = value;
}

bool Log::echo() {
    return echoFlag();
}

void Log::SetEchoLevel(LogLevel minimum) {
    echoMinimum() = minimum;
}

LogLevel Log::echoLevel() {
    return echoMinimum();
}

void Log::Write(LogLevel level, std::string_view message) {
    // The view need not end in a null character, which "%s" requires, and the listeners take a
    // std::string.
    const std::string text(message);
    // Relies on the enumerators being declared from least to most severe.
    if (echoFlag() && level >= echoMinimum()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
    Listeners().Raise(level, text);
}

} // namespace engine
