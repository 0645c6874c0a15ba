/*
 * Reads, checks and writes touch timelines, and decides when an entry is due. Load passes a file's
 * text to Parse, which has JsonFile turn it into JSON and then walks the events with a Parser.
 * Faults go to the caller's error list and the walk carries on, so one run can report several.
 * Parse returns a timeline only if that walk added no error.
 */
#include "engine/input/TouchTimeline.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace engine {

// A timeline file:
//
//   {
//     "description": "optional text",
//     "events": [
//       {"frame": 1,   "type": "press",   "finger": 0, "position": [270, 200]},
//       {"time": 0.25, "type": "move",    "finger": 0, "position": [270, 120]},
//       {"time": 0.5,  "type": "release", "finger": 0, "position": [270, 120]}
//     ]
//   }
//
// Each event has exactly one of "time" (seconds of unscaled time, >= 0; due on the first frame that
// reaches it) or "frame" (whole number, the first frame is 1), a "type" (press, move, release or
// cancel), a "position" [x, y] in screen pixels with the origin at the bottom-left, and an optional
// "finger" id (>= 0, default 0). Events due on the same frame play in file order. Unknown keys are
// refused, so that a misspelt key is not silently ignored.

namespace {

constexpr double kTimeTolerance = 1e-6; // frame times are sums of float steps

// Holds references to the caller's file name and error list, so it must not outlive them. The
// functions that read one value write `out` only when they return true, and add one error when
// they return false.
struct Parser {
    const std::string& file;
    std::vector<ContentError>& errors;

    void Fail(const std::string& path, const std::string& reason) { errors.push_back({file, path, reason}); }

    // Ending for messages about a wrong JSON type, such as ", found string".
    static std::string Found(const nlohmann::json& v) { return std::string(", found ") + v.type_name(); }

    bool ParseKind(const nlohmann::json& entry, const std::string& path, TouchEvent::Kind& out) {
        const std::string expected = "press, move, release or cancel";
        if (!entry.contains("type")) {
            Fail(path + "/type", "missing: expected " + expected);
            return false;
        }
        const nlohmann::json& v = entry["type"];
        if (!v.is_string()) {
            Fail(path + "/type", "expected a string" + Found(v));
            return false;
        }
        const std::string name = v.get<std::string>();
        // Comparing with ToString keeps the names read here the same as those ToJson writes. A new
        // kind has to be added to this list as well, or files naming it are refused.
        for (const auto kind : {TouchEvent::Kind::Press, TouchEvent::Kind::Move, TouchEvent::Kind::Release,
                                TouchEvent::Kind::Cancel}) {
            if (name == ToString(kind)) {
                out = kind;
                return true;
            }
        }
        Fail(path + "/type", "unknown event type \"" + name + "\" (expected " + expected + ")");
        return false;
    }

    bool ParseMoment(const nlohmann::json& entry, const std::string& path, TouchTimeline::Entry& out) {
        const bool hasTime = entry.contains("time");
        const bool hasFrame = entry.contains("frame");
        // Equal flags mean that both keys are present or neither is; past this check exactly one
        // is there.
        if (hasTime == hasFrame) {
            Fail(path,
                 hasTime ? "give either \"time\" or \"frame\", not both" : "missing \"time\" or \"frame\"");
            return false;
        }
        if (hasTime) {
            const nlohmann::json& v = entry["time"];
            if (!v.is_number()) {
                Fail(path + "/time", "expected a number of seconds" + Found(v));
                return false;
            }
            if (v.get<double>() < 0.0) {
                Fail(path + "/time", "must not be negative");
                return false;
            }
            out.time = v.get<double>();
            return true;
        }
        const nlohmann::json& v = entry["frame"];
        // The test is on the JSON type, so 3 passes but 3.0 is refused, being a floating-point
        // number.
        if (!v.is_number_integer()) {
            Fail(path + "/frame", "expected a whole frame number" + Found(v));
            return false;
        }
        if (v.get<std::int64_t>() < 1) {
            Fail(path + "/frame", "frames count from 1");
            return false;
        }
        out.frame = v.get<std::int64_t>();
        return true;
    }

    bool ParseFinger(const nlohmann::json& entry, const std::string& path, int& out) {
        if (!entry.contains("finger")) {
            out = 0;
            return true;
        }
        const nlohmann::json& v = entry["finger"];
        if (!v.is_number_integer()) {
            Fail(path + "/finger", "expected a whole finger id" + Found(v));
            return false;
        }
        // Checked as 64 bits before narrowing to int: 4294967296 is refused here, where a 32-bit
        // int would have turned it into 0.
        if (v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 1'000'000) {
            Fail(path + "/finger", "expected a finger id from 0 to 1000000");
            return false;
        }
        out = v.get<int>();
        return true;
    }

    bool ParsePosition(const nlohmann::json& entry, const std::string& path, Vec2& out) {
        const std::string expected = "expected [x, y] in screen pixels";
        if (!entry.contains("position")) {
            Fail(path + "/position", "missing: " + expected);
            return false;
        }
        const nlohmann::json& v = entry["position"];
        // The order matters: the elements may be indexed only once the value is known to be an
        // array of two.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(path + "/position", expected);
            return false;
        }
        // The range is tested on the doubles, before the narrowing to float below; the error path
        // names the faulty coordinate, /position/0 for x and /position/1 for y.
        for (std::size_t i = 0; i < 2; ++i) {
            // A float would turn these into infinities that reach the touch tests and the trace.
            if (std::abs(v[i].get<double>()) > std::numeric_limits<float>::max()) {
                Fail(path + "/position/" + std::to_string(i),
                     "pixel coordinate out of range (beyond ±3.4e38)");
                return false;
            }
        }
        out = Vec2(v[0].get<float>(), v[1].get<float>());
        return true;
    }

    void ParseEntry(const nlohmann::json& entry, const std::string& path, TouchTimeline& out) {
        // Anything but an object has no keys to check, so this single error stands for the whole
        // entry.
        if (!entry.is_object()) {
            Fail(path, "expected an event object" + Found(entry));
            return;
        }
        // Turns false at the first fault and stays false, while the remaining checks still run.
        bool ok = true;
        for (const auto& [key, value] : entry.items()) {
            if (key != "time" && key != "frame" && key != "type" && key != "finger" && key != "position") {
                Fail(path + "/" + key, "unknown key");
                ok = false;
            }
        }
        TouchTimeline::Entry parsed;
        // Every check runs, so that one pass reports every fault of the entry.
        ok = ParseMoment(entry, path, parsed) && ok;
        // The call stands to the left of `&& ok`; the other way round, an earlier fault would
        // short-circuit it and its own errors would be lost.
        ok = ParseKind(entry, path, parsed.event.kind) && ok;
        ok = ParseFinger(entry, path, parsed.event.fingerId) && ok;
        ok = ParsePosition(entry, path, parsed.event.position) && ok;
        if (ok) {
            out.entries.push_back(parsed);
        }
    }
};

} // namespace

bool TouchTimeline::Entry::IsDue(std::int64_t currentFrame, double unscaledTime) const {
    if (frame) {
        return currentFrame >= *frame;
    }
    return time && unscaledTime + kTimeTolerance >= *time;
}

std::string TouchTimeline::ToJson() const {
    // The ordered variant keeps keys in the order they are set, so each event lists its moment,
    // type, finger and position in that order.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Entry& entry : entries) {
        nlohmann::ordered_json e;
        // Writes only one of the two keys, because Parse refuses an event that has both; the frame
        // wins, as in IsDue.
        if (entry.frame) {
            e["frame"] = *entry.frame;
        } else {
            e["time"] = entry.time.value_or(0.0);
        }
        e["type"] = ToString(entry.event.kind);
        e["finger"] = entry.event.fingerId;
        // Floats widen to doubles exactly and are read back to the same float.
        e["position"] = {entry.event.position.x, entry.event.position.y};
        events.push_back(std::move(e));
    }
    // The inner pair begins with a string, so the library builds an object with the key "events"
    // rather than an array.
    return nlohmann::ordered_json{{"events", std::move(events)}}.dump();
}

std::optional<TouchTimeline> TouchTimeline::Load(const std::filesystem::path& file,
                                                 std::vector<ContentError>& errors) {
    const std::optional<std::string> text = JsonFile::Read(file, errors);
    if (!text) {
        return std::nullopt;
    }
    // The path as text becomes the file name in the errors Parse adds.
    return Parse(*text, file.string(), errors);
}

std::optional<TouchTimeline> TouchTimeline::Parse(std::string_view text, const std::string& file,
                                                  std::vector<ContentError>& errors) {
    Parser parser{file, errors};
    const std::optional<nlohmann::json> parsed = JsonFile::Parse(text, file, errors);
    if (!parsed) {
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        parser.Fail("", "expected a JSON object at the top");
        return std::nullopt;
    }
    // The caller's list may already hold errors from other files, so only growth from here on
    // counts as failure: with 2 errors before, 2 after still gives a timeline and 3 gives none.
    const std::size_t errorsBefore = errors.size();
    for (const auto& [key, value] : root.items()) {
        if (key == "description") {
            if (!value.is_string()) {
                parser.Fail("/description", "expected a string" + Parser::Found(value));
            }
        } else if (key != "events") {
            parser.Fail("/" + key, "unknown key");
        }
    }
    TouchTimeline timeline;
    // `root` is const, and reading a missing key of a const JSON object is undefined, so the
    // presence check has to come first.
    if (!root.contains("events")) {
        parser.Fail("/events", "missing: expected an array of touch events");
    } else if (!root["events"].is_array()) {
        parser.Fail("/events", "expected an array of touch events" + Parser::Found(root["events"]));
    } else {
        const nlohmann::json& events = root["events"];
        // Paths count from 0, so a bad type in the third event is reported at /events/2/type. An
        // empty array is valid and gives a timeline without entries.
        for (std::size_t i = 0; i < events.size(); ++i) {
            parser.ParseEntry(events[i], "/events/" + std::to_string(i), timeline);
        }
    }
    // One faulty event discards the whole timeline, including the good entries already collected,
    // so a script never plays with gaps.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return timeline;
}

} // namespace engine
