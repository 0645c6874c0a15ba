#include "engine/input/TouchTimeline.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/JsonReader.h"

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

// Each read adds its faults and says whether it succeeded.
bool ReadKind(const JsonReader& entry, TouchEvent::Kind& out) {
    const std::string expected = "press, move, release or cancel";
    const std::optional<JsonReader> type = entry.Member("type", "expected " + expected);
    const std::optional<std::string> name =
        type ? type->String("expected a string" + type->Found()) : std::nullopt;
    if (!name) {
        return false;
    }
    for (const auto kind : {TouchEvent::Kind::Press, TouchEvent::Kind::Move, TouchEvent::Kind::Release,
                            TouchEvent::Kind::Cancel}) {
        if (*name == ToString(kind)) {
            out = kind;
            return true;
        }
    }
    return type->Fail("unknown event type \"" + *name + "\" (expected " + expected + ")");
}

bool ReadMoment(const JsonReader& entry, TouchTimeline::Entry& out) {
    const std::optional<JsonReader> time = entry.OptionalMember("time");
    const std::optional<JsonReader> frame = entry.OptionalMember("frame");
    if (time.has_value() == frame.has_value()) {
        return entry.Fail(time ? "give either \"time\" or \"frame\", not both"
                               : "missing \"time\" or \"frame\"");
    }
    if (time) {
        out.time = time->Number(0.0, std::numeric_limits<double>::max(),
                                "expected a number of seconds" + time->Found(), "must not be negative");
        return out.time.has_value();
    }
    out.frame = frame->WholeNumber(1, INT64_MAX, "expected a whole frame number" + frame->Found(),
                                   "frames count from 1");
    return out.frame.has_value();
}

bool ReadFinger(const JsonReader& entry, int& out) {
    const std::optional<JsonReader> finger = entry.OptionalMember("finger");
    if (!finger) {
        out = 0;
        return true;
    }
    const std::optional<std::int64_t> id =
        finger->WholeNumber(0, 1'000'000, "expected a whole finger id" + finger->Found(),
                            "expected a finger id from 0 to 1000000");
    out = id ? static_cast<int>(*id) : 0;
    return id.has_value();
}

bool ReadPosition(const JsonReader& entry, Vec2& out) {
    const std::string expected = "expected [x, y] in screen pixels";
    const std::optional<JsonReader> position = entry.Member("position", expected);
    if (!position) {
        return false;
    }
    const nlohmann::json& v = position->json();
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        return position->Fail(expected);
    }
    const std::optional<std::vector<JsonReader>> xy = position->Items(expected);
    for (const JsonReader& coordinate : *xy) {
        // A float would turn these into infinities that reach the touch tests and the trace.
        if (!coordinate.Number(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                               expected, "pixel coordinate out of range (beyond ±3.4e38)")) {
            return false;
        }
    }
    out = Vec2(v[0].get<float>(), v[1].get<float>());
    return true;
}

void ReadEntry(const JsonReader& entry, TouchTimeline& out) {
    if (!entry.json().is_object()) {
        entry.Fail("expected an event object" + entry.Found());
        return;
    }
    bool ok = entry.OnlyKeys({"time", "frame", "type", "finger", "position"});
    TouchTimeline::Entry parsed;
    // Every check runs, so that one pass reports every fault of the entry.
    ok = ReadMoment(entry, parsed) && ok;
    ok = ReadKind(entry, parsed.event.kind) && ok;
    ok = ReadFinger(entry, parsed.event.fingerId) && ok;
    ok = ReadPosition(entry, parsed.event.position) && ok;
    if (ok) {
        out.entries.push_back(parsed);
    }
}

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
    const std::optional<nlohmann::json> parsed = JsonFile::Parse(text, file, errors);
    if (!parsed) {
        return std::nullopt;
    }
    return Read(JsonReader(*parsed, file, errors));
}

std::optional<TouchTimeline> TouchTimeline::Read(const JsonReader& root) {
    if (!root.json().is_object()) {
        root.Fail("expected a JSON object at the top");
        return std::nullopt;
    }
    bool ok = root.OnlyKeys({"description", "events"});
    if (const std::optional<JsonReader> description = root.OptionalMember("description")) {
        ok = description->String("expected a string" + description->Found()).has_value() && ok;
    }
    TouchTimeline timeline;
    const std::optional<JsonReader> events = root.Member("events", "expected an array of touch events");
    const std::optional<std::vector<JsonReader>> entries =
        events ? events->Items("expected an array of touch events" + events->Found()) : std::nullopt;
    if (!entries) {
        return std::nullopt;
    }
    for (const JsonReader& entry : *entries) {
        ReadEntry(entry, timeline);
    }
    // An entry with a fault is left out, so a timeline with every entry has none.
    if (!ok || timeline.entries.size() != entries->size()) {
        return std::nullopt;
    }
    return timeline;
}

} // namespace engine
