/*
 * Writes a run to a JSON file and builds it up again from one. Save and Load use the same keys, so
 * a field added to one must be added to the other. Load first checks that the file parses, that it
 * is marked as a replay and that its format version matches; then it runs the Read helpers in a
 * chain, each filling one part of the Replay. The first part that fails ends the load, and the
 * caller gets a reason instead of a half-filled Replay.
 */
#include "app/Replay.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/JsonReader.h"

namespace app {

// A replay file:
//
//   {
//     "slingdashReplay": 1,                      format version
//     "build": "0.1.0-1a2b3c4d5e6f",             the program that recorded it
//     "content": "content", "contentDigest": "fnv1a64:...",
//     "seed": 1, "overrides": ["Obj:Comp.field=JSON"], "player": "bot",
//     "level": -1, "levels": 0, "store": "U1FMaXRl...",   --level, --levels, the store's bytes
//     "frameTimes": [[0.016666668, 2400], [0.017, 1]],   runs of equal frame times
//     "screens": [{"frame": 1, "size": [540, 960]}],     the screen from that frame on
//     "cards": [{"frame": 92, "card": 0}],               power cards chosen, on their frame
//     "input": {"events": [...]},                        touch timeline format, on frames
//     "trace": ["{\"frame\":1,...}", ...]                the run's event lines
//     "end": {"frames": 2401, "digest": "fnv1a64:...", "levels": 0, "player": "bot"}
//   }

namespace {

using Json = nlohmann::ordered_json;

// A replay longer than this is not one the game recorded (46 hours at 60 frames a second); reading
// one would only exhaust memory.
constexpr std::uint64_t kMaxFrames = 10'000'000;

Json FrameTimeRuns(const std::vector<float>& times) {
    Json runs = Json::array();
    for (std::size_t i = 0; i < times.size();) {
        std::size_t end = i + 1;
        while (end < times.size() && times[end] == times[i]) {
            ++end;
        }
        runs.push_back(Json::array({times[i], end - i}));
        i = end;
    }
    return runs;
}

using engine::JsonReader;

// The reads of a replay's parts: each adds its fault at its path and says whether it succeeded.
bool ReadString(const JsonReader& root, const char* key, std::string& out) {
    const std::optional<JsonReader> value = root.Member(key);
    const std::optional<std::string> text = value ? value->String("expected a string") : std::nullopt;
    // An absent or mistyped value leaves `out` empty, but an empty string in the file is a
    // success; only the return value tells them apart.
    out = text.value_or("");
    return text.has_value();
}

// Both bounds are inclusive and are ints, so the cast below cannot cut a number short. On failure
// `out` becomes 0, not the field's default.
bool ReadInteger(const JsonReader& root, const char* key, int lowest, int highest, int& out) {
    const std::optional<JsonReader> value = root.Member(key);
    const std::optional<std::int64_t> number =
        value ? value->WholeNumber(lowest, highest,
                                   "expected a whole number from " + std::to_string(lowest) + " to " +
                                       std::to_string(highest))
              : std::nullopt;
    out = static_cast<int>(number.value_or(0));
    return number.has_value();
}

bool ReadStrings(const JsonReader& root, const char* key, std::vector<std::string>& out) {
    const std::optional<JsonReader> list = root.Member(key);
    const std::optional<std::vector<JsonReader>> items =
        list ? list->Items("expected an array of strings") : std::nullopt;
    if (!items) {
        return false;
    }
    for (const JsonReader& item : *items) {
        // One bad item fails the whole list, and the fault names the list. Items before it stay in
        // `out`; Load drops the Replay then.
        if (!item.json().is_string()) {
            return list->Fail("expected an array of strings");
        }
        out.push_back(item.json().get<std::string>());
    }
    return true;
}

bool ReadFrameTimes(const JsonReader& root, std::vector<float>& out) {
    const std::optional<JsonReader> list = root.Member("frameTimes");
    const std::optional<std::vector<JsonReader>> runs =
        list ? list->Items("expected an array of [seconds, count]") : std::nullopt;
    if (!runs) {
        return false;
    }
    for (const JsonReader& run : *runs) {
        const Json& v = run.json();
        // The count must be a whole number without a sign: [0.5, 2] passes, [0.5, -2] and [0.5,
        // 2.0] do not. The size is tested before v[0] and v[1] are touched.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number_unsigned()) {
            return run.Fail("expected [seconds, count]");
        }
        const double seconds = v[0].get<double>();
        const auto count = v[1].get<std::uint64_t>();
        if (!(seconds >= 0.0 && seconds <= 10.0)) {
            return run.Fail("frame time outside 0..10 s");
        }
        // Tested before the insert, so a huge count allocates nothing. `out` never holds more than
        // kMaxFrames, so the subtraction cannot wrap, whereas adding the count to the size could:
        // with 9,999,998 frames read, a count of 2 passes and 3 is refused.
        if (count > kMaxFrames - out.size()) {
            return run.Fail("more than " + std::to_string(kMaxFrames) + " frames in all");
        }
        out.insert(out.end(), count, static_cast<float>(seconds));
    }
    return true;
}

// Screens and cards are lists of entries on frames: {"frame": F, ...}, each read by `entry`.
template <class T, class ReadEntry>
bool ReadFrameList(const JsonReader& root, const char* key, std::vector<T>& out, ReadEntry entry) {
    const std::optional<JsonReader> list = root.Member(key);
    const std::optional<std::vector<JsonReader>> items =
        list ? list->Items("expected an array") : std::nullopt;
    if (!items) {
        return false;
    }
    for (const JsonReader& item : *items) {
        const std::optional<JsonReader> frame = item.Member("frame");
        const std::optional<std::int64_t> number =
            frame ? frame->WholeNumber(1, INT64_MAX, "expected a frame number from 1") : std::nullopt;
        T read;
        if (!number || !entry(item, read)) {
            return false;
        }
        read.frame = *number;
        out.push_back(read);
    }
    return true;
}

bool ReadScreen(const JsonReader& item, Replay::ScreenSize& out) {
    const std::optional<JsonReader> size = item.Member("size");
    if (!size) {
        return false;
    }
    const Json& v = size->json();
    // Gives 0 for a side that is not a whole number from 1 to 16384. It indexes v without a check,
    // so the test below looks at the array and its length first: [540, 960] passes, [540] and
    // [540, 0] fail.
    const auto pixels = [&v](std::size_t at) {
        return v[at].is_number_integer() && v[at] >= 1 && v[at] <= 16384 ? v[at].get<int>() : 0;
    };
    if (!v.is_array() || v.size() != 2 || pixels(0) == 0 || pixels(1) == 0) {
        return size->Fail("expected [width, height] from 1 to 16384 pixels");
    }
    out.width = pixels(0);
    out.height = pixels(1);
    return true;
}

// Only the rough range is tested here. Whether the card was on offer is known only while the run
// plays, so ReplayInput::Poll tests that.
bool ReadCard(const JsonReader& item, Replay::CardChoice& out) {
    const std::optional<JsonReader> card = item.Member("card");
    const std::optional<std::int64_t> index =
        card ? card->WholeNumber(-1, 64, "expected a card index from -1 to 64") : std::nullopt;
    out.card = static_cast<int>(index.value_or(0));
    return index.has_value();
}

bool ReadInput(const JsonReader& root, engine::TouchTimeline& out) {
    const std::optional<JsonReader> input = root.Member("input");
    std::optional<engine::TouchTimeline> timeline =
        input ? engine::TouchTimeline::Read(*input) : std::nullopt;
    if (timeline) {
        out = std::move(*timeline);
    }
    return timeline.has_value();
}

// The frame count is not compared with the frame times here; ReplayPlayer::EndDifference compares
// it with the frames played, after the run.
bool ReadEnd(const JsonReader& root, Replay::Ending& out) {
    const std::optional<JsonReader> end = root.Member("end");
    if (!end) {
        return false;
    }
    if (!end->json().is_object()) {
        return end->Fail("expected an object");
    }
    int levels = 0;
    const std::optional<JsonReader> frames = end->Member("frames");
    const std::optional<std::int64_t> count =
        frames ? frames->WholeNumber(0, static_cast<std::int64_t>(kMaxFrames),
                                     "expected a frame count from 0 to " + std::to_string(kMaxFrames))
               : std::nullopt;
    if (!count || !ReadInteger(*end, "levels", 0, 1000000, levels) ||
        !ReadString(*end, "digest", out.digest) || !ReadString(*end, "player", out.player)) {
        return false;
    }
    out.frames = *count;
    out.levels = levels;
    return true;
}

} // namespace

bool Replay::CanSaveTo(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Does not follow links, so a link is refused even when it points to a regular file. The type
    // decides, not `ec`: a missing folder on the way also counts as not found and passes here;
    // Save then fails when it opens its file.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return true;
    }
    error = "cannot write " + file.string() + ": " +
            (ec ? ec.message() : std::string("it is not a regular file, and is left as it is"));
    return false;
}

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
    if (!CanSaveTo(file, error)) {
        return false;
    }
    Json root;
    root["slingdashReplay"] = kFormatVersion;
    root["build"] = build;
    root["content"] = content;
    root["contentDigest"] = contentDigest;
    root["seed"] = seed;
    root["overrides"] = overrides;
    root["level"] = level;
    root["levels"] = levels;
    root["store"] = store;
    root["player"] = player;
    root["frameTimes"] = FrameTimeRuns(frameTimes);
    root["screens"] = Json::array();
    for (const ScreenSize& s : screens) {
        // {540, 960} becomes an array, while the pairs around it become an object, because the
        // library makes an object only of pairs that start with a string.
        root["screens"].push_back({{"frame", s.frame}, {"size", {s.width, s.height}}});
    }
    root["cards"] = Json::array();
    for (const CardChoice& c : cards) {
        root["cards"].push_back({{"frame", c.frame}, {"card", c.card}});
    }
    // ToJson gives text; parsing it nests the timeline as JSON, as ReadInput expects, instead of
    // one long string.
    root["input"] = Json::parse(touches.ToJson());
    // Each event line stays a string with its exact text, because ReplayPlayer::Finish compares
    // the lines as strings.
    root["trace"] = trace;
    root["end"] = {{"frames", ending.frames},
                   {"digest", ending.digest},
                   {"levels", ending.levels},
                   {"player", ending.player}};

    // Written beside the target and moved over it, so that a failed write leaves no half file.
    std::filesystem::path partial = file;
    // Stays in the target's folder, so the rename does not cross file systems: run.json is written
    // as run.json.partial first.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << root.dump() << '\n';
        // Buffered bytes may fail only when they are flushed, so the stream is tested after that.
        // The block then closes it before the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + partial.string();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        // Reuses `ec`, so the message has to be built before this.
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    // Read as content is read: no file can hang, exhaust or abort the process.
    std::vector<engine::ContentError> errors;
    std::optional<nlohmann::json> parsed = engine::JsonFile::Load(file, errors);
    if (!parsed) {
        error = errors.empty() ? file.string() + ": unreadable" : errors.front().ToString();
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    // `contains` has to come before the lookup below: indexing a const JSON object with an absent
    // key is undefined.
    if (!root.is_object() || !root.contains("slingdashReplay")) {
        error = file.string() + ": not a replay";
        return std::nullopt;
    }
    if (root["slingdashReplay"] != kFormatVersion) {
        error = file.string() + ": replay format " + root["slingdashReplay"].dump() +
                ", this build reads format " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    Replay replay;
    std::vector<engine::ContentError> faults;
    const std::string name = file.string();
    const JsonReader read(root, name, faults);
    // The seed has the full unsigned 64-bit range, which ReadInteger's int bounds cannot express.
    // It is read ahead of the chain, so a bad seed is reported before a fault in another part.
    const std::optional<JsonReader> seed = read.Member("seed");
    const std::optional<std::uint64_t> seedValue =
        seed ? seed->Unsigned("expected a whole number from 0") : std::nullopt;
    const bool ok = ReadString(read, "build", replay.build) && ReadString(read, "content", replay.content) &&
                    ReadString(read, "contentDigest", replay.contentDigest) &&
                    ReadString(read, "player", replay.player) && seedValue &&
                    ReadStrings(read, "overrides", replay.overrides) &&
                    ReadInteger(read, "level", -1, 1000, replay.level) &&
                    ReadInteger(read, "levels", 0, 1000000, replay.levels) &&
                    ReadString(read, "store", replay.store) && ReadFrameTimes(read, replay.frameTimes) &&
                    ReadFrameList(read, "screens", replay.screens, ReadScreen) &&
                    ReadFrameList(read, "cards", replay.cards, ReadCard) && ReadInput(read, replay.touches) &&
                    ReadStrings(read, "trace", replay.trace) && ReadEnd(read, replay.ending);
    if (!ok) {
        error = faults.empty() ? name + ": unreadable" : faults.front().ToString();
        return std::nullopt;
    }
    // `ok` includes seedValue, so it holds a value here. A seed of 0 is valid, since the chain
    // tests that a value is present and not what it is.
    replay.seed = *seedValue;
    return replay;
}

} // namespace app
