/*
 * Turns game events and log messages into JSON lines on a stream, and into text for an optional
 * observer. Trace events enter through Write and log messages through WriteLog, which folds
 * repeats; both end in WriteLine. The run of repeats is shared state, flushed before another line
 * goes out so that the trace stays in order.
 */
#include "app/TraceWriter.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

#include "app/WorldDigest.h"

namespace app {

TraceWriter::TraceWriter(std::ostream& out, bool quiet) : _out(out), _quiet(quiet) {
    engine::Trace::SetSink(
        [this](const std::string& event, const nlohmann::json& fields) { Write(event, fields); });
    if (_quiet) {
        engine::Log::SetEcho(false);
    }
    engine::Log::Listeners().Add(
        this, [this](engine::LogLevel level, const std::string& message) { WriteLog(level, message); });
}

// A line logged again and again (the player's facing while aiming logs every frame) is written
// once; the end of the run of repeats is written with their count.
void TraceWriter::WriteLog(engine::LogLevel level, const std::string& message) {
    const std::string key = std::string(engine::ToString(level)) + message;
    if (key == _lastLog) {
        // Nothing is written yet: five equal messages in a row give one full line, then one with
        // "repeated": 4, stamped with the fifth's frame and time.
        ++_repeats;
        _repeatFrame = engine::Time::frameCount();
        _repeatTime = engine::Time::time();
        return;
    }
    // Must come before the fields below change, since the flush writes the previous message from
    // them.
    FlushRepeats();
    Write("log", {{"level", engine::ToString(level)}, {"message", message}});
    _lastLog = key;
    _lastLevel = engine::ToString(level);
    _lastMessage = message;
}

void TraceWriter::FlushRepeats() {
    if (_repeats > 0) {
        WriteLine(_repeatFrame, _repeatTime, "log",
                  {{"level", _lastLevel}, {"message", _lastMessage}, {"repeated", _repeats}});
    }
    _repeats = 0;
    // With the key forgotten, the same message after another event is written in full again.
    _lastLog.clear();
}

TraceWriter::~TraceWriter() {
    FlushRepeats();
    engine::Log::Listeners().Remove(this);
    if (_quiet) {
        engine::Log::SetEcho(true);
    }
    engine::Trace::SetSink({});
}

void TraceWriter::Write(const std::string& event, const nlohmann::json& fields) {
    // WriteLog has already flushed before it sends a "log" event.
    if (event != "log") {
        FlushRepeats();
    }
    WriteLine(engine::Time::frameCount(), engine::Time::time(), event, fields);
    if ((event == "levelWin" || event == "levelFail") && engine::World::Current() != nullptr) {
        // Recurses once only, as "worldDigest" is not a level end.
        Write("worldDigest", WorldDigest(*engine::World::Current()));
    }
}

void TraceWriter::WriteLine(std::int64_t frame, double time, const std::string& event,
                            const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    // Milliseconds are enough to read a trace; more digits only add float noise.
    line["time"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = event;
    // Fields follow the three fixed keys; one sharing a fixed key's name would replace its value.
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    const std::string text = line.dump();
    _out << text << '\n';
    if (_observer) {
        _observer(text);
    }
}

} // namespace app
